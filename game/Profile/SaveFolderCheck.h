#pragma once

#include <string>

// What the save folder holds under the names of the game's own files, judged before the game starts: a
// pipe, a folder or a link that leads round in a loop where a save should be would hang a read or lose
// every later save of that file.
class SaveFolderCheck
{
public:
    // Why the folder cannot hold the game's files, in words naming the entry; empty when it can.
    static std::string Fault(const std::string& folder);
};

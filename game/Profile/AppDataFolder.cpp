/*
 * Passes the platform's application-data folder to out only when the platform gives a non-empty
 * one.
 */
#include "game/Profile/AppDataFolder.h"

#include "platform/System/Folders.h"

#include <utility>

void GetAppDataFolder(std::string& out)
{
    std::string folder = Platform::Folders::AppDataFolder();
    if (!folder.empty())
    {
        out = std::move(folder);
    }
}

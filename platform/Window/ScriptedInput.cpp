/*
 * Turns an input script of lines "FRAME command arguments" into events timed by frame and replays
 * them into a WindowSystem. LoadFile and Parse both call Start, pass each line through TakeLine,
 * which strips a carriage return, parses the line, enforces the event limit and empties the events
 * on any failure, and then call Finish, which orders the events by frame. Play is then called once
 * per frame; it plays every event whose frame has come and keeps its place in mNext, so each event
 * is played once. Move events are given in virtual-screen pixels and mapped into the window's
 * client area as it is at play time.
 */
#include "platform/Window/ScriptedInput.h"

#include "platform/Input/KeyText.h"
#include "platform/Input/MouseState.h"
#include "platform/Input/Utf8.h"
#include "platform/Input/VirtualKey.h"
#include "platform/Window/WindowSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Platform
{

namespace
{

// The total counts each line plus one byte for its newline.
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
// Far more than the longest text a type line can play within the event limit.
constexpr std::size_t kMaxLineBytes = 1024u * 1024u;
// Bounds a wheel line; Play multiplies the notches by kWheelUnitsPerNotch.
constexpr int kMaxWheelNotches = 1000;
// Coordinates beyond this magnitude are rejected by ParseCoordinate.
constexpr float kMaxCoordinate = 100000.0f;

// A key name the script may use; several names share one key, such as "esc" and "escape".
struct KeyName
{
    const char* name;
    std::uint8_t virtualKey;
};

constexpr KeyName kKeyNames[] = {
    {"back", VirtualKey::Back},       {"backspace", VirtualKey::Back}, {"tab", VirtualKey::Tab},
    {"return", VirtualKey::Return},   {"enter", VirtualKey::Return},   {"shift", VirtualKey::Shift},
    {"control", VirtualKey::Control}, {"ctrl", VirtualKey::Control},   {"alt", VirtualKey::Menu},
    {"pause", VirtualKey::Pause},     {"escape", VirtualKey::Escape},  {"esc", VirtualKey::Escape},
    {"space", VirtualKey::Space},     {"pageup", VirtualKey::Prior},   {"pagedown", VirtualKey::Next},
    {"end", VirtualKey::End},         {"home", VirtualKey::Home},      {"left", VirtualKey::Left},
    {"up", VirtualKey::Up},           {"right", VirtualKey::Right},    {"down", VirtualKey::Down},
    {"insert", VirtualKey::Insert},   {"delete", VirtualKey::Delete},
};

// Only ASCII letters are changed, independent of the locale; UTF-8 bytes pass unchanged.
std::string Lower(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Accepts one leading '+', which from_chars alone refuses, and requires the whole text to be a
// number: "+12" gives 12, while "12x", "" and "+" fail. A '-' is left to from_chars, so "-3"
// parses into an int and fails for an unsigned type.
template <typename Number>
bool ParseWhole(const std::string& text, Number& value, int base = 10)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
    {
        ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, value, base);
    return error == std::errc() && stop == end && begin != end;
}

// The classic locale keeps '.' as the decimal point whatever the global locale is; requiring eof
// rejects trailing text such as "3px", and infinities, NaN and magnitudes over 100000 are refused.
bool ParseCoordinate(const std::string& text, float& value)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> value;
    return !stream.fail() && stream.eof() && std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

// Tries, in order, a single letter or digit, F1 to F12, the named keys, and then a raw key code in
// decimal or "0x" hex from 1 to 255. "F5" gives F1 + 4 and "0x41" gives 65, while "5" is taken as
// the digit key, not code 5.
bool ParseKey(const std::string& text, std::uint8_t& key)
{
    const std::string name = Lower(text);
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    {
        key = static_cast<std::uint8_t>(name[0] >= 'a' ? VirtualKey::LetterA + (name[0] - 'a')
                                                       : VirtualKey::Digit0 + (name[0] - '0'));
        return true;
    }
    // "f13" or "fx" fail here and go on to the names and numbers, where they fail too.
    if (name.size() >= 2 && name[0] == 'f')
    {
        int number = 0;
        if (ParseWhole(name.substr(1), number) && number >= 1 && number <= 12)
        {
            key = static_cast<std::uint8_t>(VirtualKey::F1 + number - 1);
            return true;
        }
    }
    for (const KeyName& entry : kKeyNames)
    {
        if (name == entry.name)
        {
            key = entry.virtualKey;
            return true;
        }
    }
    // After "0x" is removed, a bare "0x" leaves empty text and fails.
    unsigned int number = 0;
    const bool parsed =
        name.rfind("0x", 0) == 0 ? ParseWhole(name.substr(2), number, 16) : ParseWhole(name, number);
    if (parsed && number >= 1 && number <= 255)
    {
        key = static_cast<std::uint8_t>(number);
        return true;
    }
    return false;
}

// The button numbers 0, 1 and 2 are passed as they are to WindowSystem::PressMouseButton.
bool ParseButton(const std::string& text, int& button)
{
    const std::string name = Lower(text);
    if (name == "left")
    {
        button = 0;
    }
    else if (name == "right")
    {
        button = 1;
    }
    else if (name == "middle")
    {
        button = 2;
    }
    else
    {
        return false;
    }
    return true;
}

// Splits on any run of whitespace, so repeated spaces and tabs give no empty words.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream stream(line);
    std::string word;
    while (stream >> word)
    {
        words.push_back(word);
    }
    return words;
}

} // namespace

// The error_code overload of is_directory reports a failure through folderError instead of
// throwing; a path that cannot be inspected then fails at the open below.
bool ScriptedInput::LoadFile(const std::string& path, std::string& error)
{
    std::error_code folderError;
    if (std::filesystem::is_directory(path, folderError))
    {
        error = "the input script '" + path + "' is a folder, not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "cannot read the input script '" + path + "'";
        return false;
    }
    // Line by line, each held to its limit, so that no input costs more memory than the limits allow.
    Start();
    // Failures before this point return without touching the events already loaded.
    std::string line;
    std::size_t lineNumber = 0;
    std::size_t total = 0;
    bool more = true;
    while (more)
    {
        line.clear();
        int character = 0;
        // Reading stops one byte past the line limit, so an overlong line is caught without
        // reading the rest of it.
        while ((character = file.get()) != std::char_traits<char>::eof() && character != '\n')
        {
            line.push_back(static_cast<char>(character));
            if (line.size() > kMaxLineBytes)
            {
                break;
            }
        }
        // At end of file the last piece is still parsed; after a final newline it is an empty
        // line, which ParseLine ignores.
        more = character == '\n';
        ++lineNumber;
        // The +1 counts the newline, so a file of many empty lines still uses up the total.
        total += line.size() + 1;
        if (line.size() > kMaxLineBytes || total > kMaxFileBytes)
        {
            error = path + ":" + std::to_string(lineNumber) + ": " +
                    (line.size() > kMaxLineBytes
                         ? "a line longer than " + std::to_string(kMaxLineBytes) + " bytes"
                         : "the input script is longer than " + std::to_string(kMaxFileBytes) + " bytes");
            // The lines taken so far have already added events, so they are dropped here.
            mEvents.clear();
            return false;
        }
        if (!TakeLine(line, lineNumber, error))
        {
            // TakeLine's errors begin with the line number, giving "path:12: ...".
            error = path + ":" + error;
            return false;
        }
    }
    // A normal end of file sets only eof and fail; bad marks a real read error.
    if (file.bad())
    {
        error = "cannot read the input script '" + path + "'";
        mEvents.clear();
        return false;
    }
    Finish();
    return true;
}

// Splits on '\n' without length limits; since the loop runs while start <= size, "1 close\n"
// yields "1 close" and then an empty line, and an empty text yields one empty line and no events.
bool ScriptedInput::Parse(const std::string& text, std::string& error)
{
    Start();
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        ++lineNumber;
        if (!TakeLine(text.substr(start, end - start), lineNumber, error))
        {
            return false;
        }
        start = end + 1;
    }
    Finish();
    return true;
}

void ScriptedInput::Start()
{
    mEvents.clear();
    mNext = 0;
}

// The line is taken by value so a CRLF script can have its '\r' removed.
bool ScriptedInput::TakeLine(std::string line, std::size_t lineNumber, std::string& error)
{
    if (!line.empty() && line.back() == '\r')
    {
        line.pop_back();
    }
    if (!ParseLine(line, lineNumber, error))
    {
        mEvents.clear();
        return false;
    }
    // Checked after each line, since one line can add several events; exactly kMaxEvents is still
    // accepted.
    if (mEvents.size() > kMaxEvents)
    {
        error = TooManyEvents(lineNumber);
        mEvents.clear();
        return false;
    }
    return true;
}

std::string ScriptedInput::TooManyEvents(std::size_t lineNumber)
{
    return std::to_string(lineNumber) + ": more than " + std::to_string(kMaxEvents) + " events";
}

// A click's release, a typed character's key-up or a later line with an earlier frame can come
// after events of later frames, so the events are sorted; the stable sort keeps the script order
// within one frame, so Shift goes down before its character.
void ScriptedInput::Finish()
{
    std::stable_sort(mEvents.begin(), mEvents.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
}

bool ScriptedInput::ParseLine(const std::string& line, std::size_t lineNumber, std::string& error)
{
    const std::string where = std::to_string(lineNumber) + ": ";
    // The text of "type" runs to the end of the line, '#' included; elsewhere '#' starts a comment.
    const std::vector<std::string> head = Words(line.substr(0, line.find('#')));
    if (head.empty())
    {
        return true;
    }
    Event event;
    // Frame 0 is refused, so the first event is played no earlier than frame 1.
    if (!ParseWhole(head[0], event.frame) || event.frame == 0 || event.frame > kMaxFrame)
    {
        error = where + "a line starts with its frame, a whole number from 1 to " +
                std::to_string(kMaxFrame) + ", not '" + head[0] + "'";
        return false;
    }
    const std::string command = head.size() > 1 ? Lower(head[1]) : std::string();
    if (command == "type")
    {
        // Finds the command word after the frame word and skips exactly one character after it, so
        // further spaces belong to the text: in "5 type  hi" the text typed is " hi".
        const std::size_t at = line.find(head[1], line.find(head[0]) + head[0].size()) + head[1].size();
        const std::u16string typed = Utf8ToUtf16(at < line.size() ? line.substr(at + 1) : std::string());
        if (typed.empty())
        {
            error = where + "type needs the text to type";
            return false;
        }
        // Each character takes two frames: on frame f Shift goes down if needed, then the
        // character and its key go down; on f + 1 the key and Shift come up. "Hi" at frame 10 uses
        // frames 10 to 13.
        std::uint64_t frame = event.frame;
        for (const char16_t character : typed)
        {
            // Checked as the line is expanded: a long line must not grow the events past the limit first.
            if (mEvents.size() > kMaxEvents)
            {
                error = TooManyEvents(lineNumber);
                return false;
            }
            const KeyText::KeyStroke stroke = KeyText::StrokeFor(character);
            if (stroke.shift)
            {
                Add({frame, Kind::Key, 0, 0, VirtualKey::Shift, true, 0});
            }
            Add({frame, Kind::Character, 0, 0, stroke.virtualKey, false, character});
            Add({frame, Kind::Key, 0, 0, stroke.virtualKey, true, 0});
            Add({frame + 1, Kind::Key, 0, 0, stroke.virtualKey, false, 0});
            if (stroke.shift)
            {
                Add({frame + 1, Kind::Key, 0, 0, VirtualKey::Shift, false, 0});
            }
            frame += 2;
        }
        return true;
    }
    // With only a frame word this wraps around, which is why needs also checks that there are at
    // least two words.
    const std::size_t arguments = head.size() - 2;
    auto needs = [&](std::size_t count, const char* form)
    {
        if (head.size() < 2 || arguments != count)
        {
            error = where + "write " + form;
            return false;
        }
        return true;
    };
    if (command == "move")
    {
        // head[3] is read only once needs has confirmed two arguments, through the short-circuit.
        if (!needs(2, "FRAME move X Y") || !ParseCoordinate(head[2], event.x) ||
            !ParseCoordinate(head[3], event.y))
        {
            // A wrong count and a bad number both end with this one message.
            error = where + "write FRAME move X Y, with X and Y numbers of virtual-screen pixels";
            return false;
        }
        event.kind = Kind::Move;
        Add(event);
    }
    else if (command == "press" || command == "release" || command == "click")
    {
        if (!needs(1, "FRAME press|release|click left|right|middle") || !ParseButton(head[2], event.value))
        {
            error = where + "the buttons are left, right and middle";
            return false;
        }
        event.kind = Kind::Button;
        event.down = command != "release";
        Add(event);
        // A click is a press on its frame and a release on the next; key does the same for keys.
        if (command == "click")
        {
            event.down = false;
            ++event.frame;
            Add(event);
        }
    }
    else if (command == "wheel")
    {
        // ParseWhole accepts a sign, so "-3" turns the wheel the other way and "+3" is the same as
        // "3".
        if (!needs(1, "FRAME wheel NOTCHES") || !ParseWhole(head[2], event.value) || event.value == 0 ||
            std::abs(event.value) > kMaxWheelNotches)
        {
            error = where + "write FRAME wheel NOTCHES, a whole number from -1000 to 1000 other than 0";
            return false;
        }
        event.kind = Kind::Wheel;
        Add(event);
    }
    else if (command == "keydown" || command == "keyup" || command == "key")
    {
        std::uint8_t key = 0;
        if (!needs(1, "FRAME keydown|keyup|key KEY") || !ParseKey(head[2], key))
        {
            // A wrong argument count also reports as an unknown key, naming the third word or
            // nothing.
            error = where + "unknown key '" + (head.size() > 2 ? head[2] : std::string()) + "'";
            return false;
        }
        event.kind = Kind::Key;
        event.value = key;
        event.down = command != "keyup";
        Add(event);
        if (command == "key")
        {
            event.down = false;
            ++event.frame;
            Add(event);
        }
    }
    else if (command == "focus")
    {
        // Read before needs so that a missing word gives an empty state rather than an index past
        // the end.
        const std::string state = head.size() > 2 ? Lower(head[2]) : std::string();
        if (!needs(1, "FRAME focus lost|gained") || (state != "lost" && state != "gained"))
        {
            error = where + "write FRAME focus lost or FRAME focus gained";
            return false;
        }
        event.kind = Kind::Focus;
        // down carries the new focus: true for gained, false for lost.
        event.down = state == "gained";
        Add(event);
    }
    else if (command == "close")
    {
        if (!needs(0, "FRAME close"))
        {
            return false;
        }
        event.kind = Kind::Close;
        Add(event);
    }
    else
    {
        error = where + "unknown command '" + command + "'";
        return false;
    }
    return true;
}

void ScriptedInput::Add(const Event& event)
{
    mEvents.push_back(event);
}

// Keeps the virtual frame's shape inside the client area with equal borders on two sides. For a
// 640x480 frame in a 1280x720 client, 640/480 < 1280/720, so borderX = (1280 - 960) / 2 = 160, and
// the point (320, 240) maps to (160 + 320 * 960 / 640, 240 * 720 / 480) = (640, 360).
void ScriptedInput::VirtualToClient(float x, float y, int virtualWidth, int virtualHeight,
                                    const WindowRect& client, int& clientX, int& clientY)
{
    const float vw = static_cast<float>(virtualWidth);
    const float vh = static_cast<float>(virtualHeight);
    const float cw = static_cast<float>(client.width);
    const float ch = static_cast<float>(client.height);
    float borderX = 0.0f;
    float borderY = 0.0f;
    // An empty client area gets no borders.
    if (cw > 0.0f && ch > 0.0f)
    {
        // The frame is letterboxed to keep its shape in a client area of another shape.
        if (vw / vh < cw / ch)
        {
            borderX = (cw - vw * ch / vh) * 0.5f;
        }
        else
        {
            borderY = (ch - vh * cw / vw) * 0.5f;
        }
    }
    // lround rounds halves away from zero before the result is narrowed to int.
    clientX = static_cast<int>(std::lround(borderX + x * (cw - 2.0f * borderX) / vw));
    clientY = static_cast<int>(std::lround(borderY + y * (ch - 2.0f * borderY) / vh));
}

// Everything up to and including the given frame is played, so a call that skips frames plays the
// missed events together; this relies on Finish having sorted the events.
void ScriptedInput::Play(std::uint64_t frame, WindowSystem& windows)
{
    for (; mNext < mEvents.size() && mEvents[mNext].frame <= frame; ++mNext)
    {
        const Event& event = mEvents[mNext];
        switch (event.kind)
        {
        case Kind::Move:
        {
            CursorPoint point;
            VirtualToClient(event.x, event.y, mVirtualWidth, mVirtualHeight, windows.ClientRect(), point.x,
                            point.y);
            windows.MoveCursor(point);
            break;
        }
        case Kind::Button:
            windows.PressMouseButton(event.value, event.down);
            break;
        case Kind::Wheel:
            // A notch count becomes wheel units here, so the script stays in notches.
            windows.Mouse().TurnWheel(event.value * kWheelUnitsPerNotch);
            break;
        case Kind::Key:
            windows.PressKey(static_cast<std::uint8_t>(event.value), event.down);
            break;
        case Kind::Character:
            // The key and the UTF-16 unit go together, matching the key-down queued with them.
            windows.TypeCharacter(static_cast<std::uint8_t>(event.value), event.text);
            break;
        case Kind::Focus:
            windows.NotifyFocus(event.down);
            break;
        case Kind::Close:
            windows.RequestClose();
            break;
        }
    }
}

} // namespace Platform

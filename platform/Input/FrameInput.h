#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace Platform
{

// The keys and mouse buttons as the game sees them, one frame at a time. The system reports each change
// as it happens, and a quick tap comes down and up again between two frames: read as the state of the
// moment, it would never be seen. So the changes wait here in their order, and each frame takes them
// up to the first that would change a key a second time in that frame: a tap reads down in one frame
// and up in the next, a second tap in the same frame lands in the frames after, and a character stays
// with the press that typed it.
class FrameInput
{
public:
    using KeyboardState = std::array<std::uint8_t, 256>;
    // Changes waiting at most; more in one frame (some thirty taps) and the oldest are taken at once.
    static constexpr std::size_t kCapacity = 64;

    // A key (or a mouse button's key) went down or up; a repeat of the state it already has is no change.
    void ChangeKey(std::uint8_t virtualKey, bool down);
    // The character the key's current press typed.
    void TypeCharacter(std::uint8_t virtualKey, char16_t character);
    // Everything up and nothing waiting, as when the focus goes elsewhere.
    void ReleaseAll();

    // Takes the next frame's changes.
    void NextFrame();

    // The keys as this frame sees them: bit 7 down, bit 0 toggled by each press.
    const KeyboardState& Keys() const { return mKeys; }
    bool IsDown(std::uint8_t virtualKey) const;
    // The character the key's press seen in this frame typed; 0 for none.
    char16_t Character(std::uint8_t virtualKey) const { return mCharacters[virtualKey]; }
    std::size_t Waiting() const { return mCount; }

private:
    struct Change
    {
        std::uint8_t key = 0;
        bool isCharacter = false;
        bool down = false;
        char16_t character = 0;
    };

    void Push(const Change& change);
    void Apply(const Change& change);
    void DropFirst();
    // The key's state once every waiting change is taken.
    bool WillBeDown(std::uint8_t virtualKey) const;

    KeyboardState mKeys{};
    std::array<char16_t, 256> mCharacters{};
    std::array<Change, kCapacity> mWaiting{};
    std::size_t mFirst = 0;
    std::size_t mCount = 0;
};

} // namespace Platform

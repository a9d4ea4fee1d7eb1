/*
 * Queues key and character changes in the ring mWaiting, where mFirst is the oldest slot and
 * mCount the number waiting. These changes are applied to mKeys and mCharacters one frame at a
 * time. ChangeKey and TypeCharacter push changes; NextFrame drains them.
 */
#include "platform/Input/FrameInput.h"

#include "platform/Input/VirtualKey.h"

namespace Platform
{

void FrameInput::ChangeKey(std::uint8_t virtualKey, bool down)
{
    // The comparison is with the state after all waiting changes, so down-down queues one change
    // while down-up-down queues three.
    if (WillBeDown(virtualKey) != down)
    {
        Push(Change{virtualKey, false, down, 0});
    }
}

void FrameInput::TypeCharacter(std::uint8_t virtualKey, char16_t character)
{
    if (virtualKey != 0)
    {
        Push(Change{virtualKey, true, false, character});
    }
}

void FrameInput::ReleaseAll()
{
    for (std::uint8_t& key : mKeys)
    {
        // Only the down bit is cleared; the toggle bit is kept.
        key = static_cast<std::uint8_t>(key & ~KeyDownBit);
    }
    mCharacters.fill(0);
    mFirst = 0;
    mCount = 0;
}

void FrameInput::NextFrame()
{
    // Character changes are not counted here, so a press and its character are taken in the same
    // frame.
    std::bitset<256> changed;
    while (mCount > 0)
    {
        const Change& change = mWaiting[mFirst];
        if (!change.isCharacter)
        {
            if (changed.test(change.key))
            {
                // For example, with down A, up A, down B waiting, this frame takes down A and
                // stops at up A; the next frame takes up A and down B.
                return; // this and everything after it wait for the next frame
            }
            changed.set(change.key);
        }
        Apply(change);
        DropFirst();
    }
}

bool FrameInput::IsDown(std::uint8_t virtualKey) const
{
    return (mKeys[virtualKey] & KeyDownBit) != 0;
}

void FrameInput::Push(const Change& change)
{
    // When the ring is full, the oldest change is applied at once to make room, so the order of
    // changes is kept.
    if (mCount == kCapacity)
    {
        Apply(mWaiting[mFirst]);
        DropFirst();
    }
    // The index wraps around the ring: with mFirst 60 and mCount 10, the new change goes to slot
    // 6.
    mWaiting[(mFirst + mCount) % kCapacity] = change;
    ++mCount;
}

void FrameInput::Apply(const Change& change)
{
    std::uint8_t& key = mKeys[change.key];
    if (change.isCharacter)
    {
        mCharacters[change.key] = change.character;
    }
    else if (change.down)
    {
        key = static_cast<std::uint8_t>((key ^ KeyToggleBit) | KeyDownBit);
        mCharacters[change.key] = 0; // a new press: its text, if any, follows
    }
    else
    {
        key = static_cast<std::uint8_t>(key & ~KeyDownBit);
    }
}

void FrameInput::DropFirst()
{
    mFirst = (mFirst + 1) % kCapacity;
    --mCount;
}

bool FrameInput::WillBeDown(std::uint8_t virtualKey) const
{
    // Walks from newest to oldest, so the key's last waiting change wins.
    for (std::size_t index = mCount; index > 0; --index)
    {
        const Change& change = mWaiting[(mFirst + index - 1) % kCapacity];
        if (!change.isCharacter && change.key == virtualKey)
        {
            return change.down;
        }
    }
    return IsDown(virtualKey);
}

} // namespace Platform

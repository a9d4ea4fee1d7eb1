/*
 * Plays the day-to-night clip. Two fades start at full day and no night. The day fades out after
 * second 6 and the night fades in after second 8.5. Apply copies both values to the sky, the moon
 * and the lamps whenever either fade moves, and Init applies the starting values once.
 */
#include "game/Clip/ClipScene3.h"

#include "engine/Render/AnimatedMesh.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

ClipText::Timeline Scene3Timeline()
{
    ClipText::Timeline timeline;
    timeline.textKeys = {"scene_3", "scene_3_1"};
    timeline.animations = {"scene_3.anim"};
    timeline.phases = {{0.0f, 33.0f}};
    timeline.texts = {{1.0f, 8.0f, 0}, {9.0f, 11.0f, 1}};
    timeline.textFades = {{8.0f, 9.0f}, {24.0f, -1.0f}};
    timeline.cover = {23.0f, 28.0f};
    timeline.end = 26.0f;
    return timeline;
}

} // namespace

ClipScene3::ClipScene3() : ClipText(Scene3Timeline())
{
    // Both fades use ClipFade's rate of 1 per second, so the day sky is gone at about 7 s and the
    // moon is full at about 9.5 s.
    mDay.value = 1.0f;
    mDay.cues = {{6.0f, 0.0f}};
    mNight.value = 0.0f;
    mNight.cues = {{8.5f, 1.0f}};
}

void ClipScene3::Init()
{
    ClipText::Init();
    Apply();
}

void ClipScene3::Step(float dt, int /*phase*/)
{
    // Both fades step every frame; either one moving redraws the parts.
    const bool first = mDay.Step(mTime, dt);
    const bool second = mNight.Step(mTime, dt);
    // Apply runs only while a cue has been passed; before 6 s the values set by Init stay.
    if (first || second)
    {
        Apply();
    }
}

void ClipScene3::Apply()
{
    if (Korrin::AnimatedMesh* sky = Part(0, kDaySky))
    {
        sky->SetColour(1.0f, 1.0f, 1.0f, mDay.value);
    }
    // The moon and the lamps share the night value.
    for (const int part : {kMoon, kLamps})
    {
        if (Korrin::AnimatedMesh* mesh = Part(0, part))
        {
            mesh->SetColour(1.0f, 1.0f, 1.0f, mNight.value);
        }
    }
}

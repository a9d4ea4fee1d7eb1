/*
 * Stands in for a window system without a display: it reports fixed desktop metrics and records
 * the caption, the arrow-cursor visibility and the number of raises, while every other native call
 * does nothing.
 */
#include "platform/Window/HeadlessWindowSystem.h"

namespace Platform
{

DisplayMetrics HeadlessWindowSystem::DefaultMetrics()
{
    DisplayMetrics metrics;
    metrics.screenWidth = 1920;
    metrics.screenHeight = 1080;
    // The work area is 40 pixels shorter than the screen, leaving room for a panel.
    metrics.workArea = {0, 0, 1920, 1040};
    metrics.frameWidth = 4;
    metrics.captionHeight = 23;
    return metrics;
}

HeadlessWindowSystem::HeadlessWindowSystem() : HeadlessWindowSystem(DefaultMetrics()) {}

HeadlessWindowSystem::HeadlessWindowSystem(const DisplayMetrics& metrics) : mMetrics(metrics) {}

HeadlessWindowSystem::~HeadlessWindowSystem() = default;

void HeadlessWindowSystem::CreateNative(const std::string& caption, const WindowRect& /*outer*/)
{
    // Only the caption is kept; the outer rectangle is ignored.
    mCaption = caption;
}

} // namespace Platform

/*
 * Installs handlers that turn each message box into an entry of a static list, answered Ok at
 * once, and each breakpoint into a counter. Clear empties both, and LastDescription pulls the
 * description out of the newest box for failure messages.
 */
#include "tests/support/ReportRecorder.h"

#include "platform/System/Process.h"
#include "platform/Window/Message.h"
#include "platform/Window/MessageBox.h"

namespace TestSupport
{

namespace
{

std::vector<ReportRecorder::Box>& RecordedBoxes()
{
    static std::vector<ReportRecorder::Box> boxes;
    return boxes;
}

int gBreaks = 0;

void CountBreak()
{
    ++gBreaks;
}

} // namespace

void ReportRecorder::Install()
{
    Platform::MessageBox::SetHandler(
        [](const std::string& text, const std::string& title, std::uint32_t flags)
        {
            RecordedBoxes().push_back(Box{text, title, flags});
            return Platform::DialogButton::Ok;
        });
    Platform::Process::SetBreakHandler(CountBreak);
}

void ReportRecorder::Clear()
{
    RecordedBoxes().clear();
    gBreaks = 0;
}

const std::vector<ReportRecorder::Box>& ReportRecorder::Boxes()
{
    return RecordedBoxes();
}

int ReportRecorder::Breaks()
{
    return gBreaks;
}

std::string ReportRecorder::LastDescription()
{
    // With no box, or when the last box lacks the heading, the result is an empty string.
    if (RecordedBoxes().empty())
    {
        return {};
    }
    const std::string& text = RecordedBoxes().back().text;
    const std::string head = "DeSrciption:\n  ";
    const std::size_t start = text.find(head);
    if (start == std::string::npos)
    {
        return {};
    }
    const std::size_t from = start + head.size();
    // This takes the text from just after the heading up to the next blank line: heading then
    // "abc\n\nrest" gives "abc". With no blank line, find returns npos, so substr runs to the end
    // of the text.
    return text.substr(from, text.find("\n\n", from) - from);
}

} // namespace TestSupport

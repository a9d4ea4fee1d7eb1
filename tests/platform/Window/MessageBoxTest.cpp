#include "platform/Window/MessageBox.h"

#include "platform/Window/Message.h"
#include "tests/support/ReportRecorder.h"

#include <gtest/gtest.h>
#include <string>

// Headless, a question (OK and Cancel) takes the answer the command line chose; a notice (OK alone) has
// nothing to choose: it is answered OK whatever that answer is.
TEST(MessageBox, HeadlessANoticeIsAnsweredOkAndAQuestionAsChosen)
{
    Platform::MessageBox::SetHandler(nullptr);
    Platform::MessageBox::SetInteractive(false);
    Platform::MessageBox::SetHeadlessAnswer(Platform::DialogButton::Cancel);
    testing::internal::CaptureStderr();
    const int notice = Platform::MessageBox::Show("Told", "A notice", 0x2030);
    const int question = Platform::MessageBox::Show("Asked", "A question", 0x2011);
    const std::string errors = testing::internal::GetCapturedStderr();
    TestSupport::ReportRecorder::Install();
    EXPECT_EQ(notice, Platform::DialogButton::Ok);
    EXPECT_EQ(question, Platform::DialogButton::Cancel);
    EXPECT_EQ(errors, "A notice\nTold\nA question\nAsked\n");
}

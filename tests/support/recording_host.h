/*
 * Implements Host for tests by recording instead of showing anything. Each message is kept with
 * its icon, title, text and buttons. Messages, beeps and the start and end of progress are also
 * logged in order in Events, so a test can check what came first. Questions are answered from
 * Answers in order; once it is empty, the answer is Ok for Ok or OkCancel buttons and Yes for any
 * others. Progress labels and values, DoEvents calls, help topics and viewed reports are kept in
 * their own fields.
 */
#pragma once
// A Host for tests: records every message, beep and progress call, answers
// questions from a queue (OK / the first button by default).
#include <deque>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "base/host.h"

namespace wayglow::testing {

struct RecordedMessage {
  MsgIcon Icon;
  std::string Title;
  std::string Text;
  MsgButtons Buttons;
};

class RecordingHost : public Host {
 public:
  std::vector<RecordedMessage> Messages;
  std::vector<std::string> Events;  // "beep", "message:<text>", "progress:..." in order
  std::deque<MsgResult> Answers;    // answers to questions, in order
  std::vector<std::string> ShownReports;
  std::vector<int> HelpTopics;
  int Beeps = 0;
  int DoEventsCalls = 0;
  std::string ProgressCaption, ProgressLabel1, ProgressLabel2;
  std::vector<int> ProgressValues;

  MsgResult ShowMessage(MsgIcon icon, const std::string& title, const std::string& text,
                        MsgButtons buttons) override {
    Messages.push_back({icon, title, text, buttons});
    Events.push_back("message:" + text);
    // An answer is used up only by a shown message, so answers must be queued in the order the
    // code asks.
    if (!Answers.empty()) {
      const MsgResult r = Answers.front();
      Answers.pop_front();
      return r;
    }
    switch (buttons) {
      case MsgButtons::Ok:
      case MsgButtons::OkCancel: return MsgResult::Ok;
      default: return MsgResult::Yes;
    }
  }
  void Beep() override {
    ++Beeps;
    Events.push_back("beep");
  }
  void DoEvents() override { ++DoEventsCalls; }
  void ProgressBegin(const std::string& caption) override {
    ProgressCaption = caption;
    Events.push_back("progress-begin:" + caption);
  }
  void ProgressLabels(const std::string& l1, const std::string& l2) override {
    ProgressLabel1 = l1;
    ProgressLabel2 = l2;
  }
  void ProgressValue(int percent) override { ProgressValues.push_back(percent); }
  void ProgressEnd() override { Events.push_back("progress-end"); }
  // Records the viewer path the state holds at the moment of the call.
  void ShowReportViewer(AppState& state) override { ShownReports.push_back(state.ViewerReportPath); }
  void ShowHelp(const std::string&, int topic) override { HelpTopics.push_back(topic); }

  // Texts of the messages shown, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& m : Messages) out.push_back(m.Text);
    return out;
  }
};

}  // namespace wayglow::testing

#pragma once
// The level-loop changes the screens' buttons end in, called directly: for tests of the
// level loop that do not go through the screens. The bot and the end-to-end tests press
// the buttons themselves.

namespace Vantorel::App::LoopControls {

void TapToPlay();      // tap-to-play screen's play button
void PlayerAct();      // wait-for-player screen's play button
void DebugComplete();  // game screen's debug buttons
void DebugFail();
void Next();     // completed screen's next button
void Restart();  // failed screen's restart button

}  // namespace Vantorel::App::LoopControls

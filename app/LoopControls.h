#pragma once
// The entry points that the screens' buttons and the debug buttons drive the level loop
// through; the autoplay bot and the stand-in screens press the same ones.

namespace Vantorel::App::LoopControls {

void TapToPlay();      // tap-to-play screen's play button
void PlayerAct();      // wait-for-player screen's play button
void DebugComplete();  // game screen's debug buttons
void DebugFail();
void Next();     // completed screen's next button
void Restart();  // failed screen's restart button

}  // namespace Vantorel::App::LoopControls

#pragma once
// "再生設定": the four performance values the tone is auditioned with
// (expression 27, accent 37, tone 48, noise 59, each 0 .. 127) in the
// tone's parameter record. While a slider is held a preview of the tone
// sounds in the workstation's voice set and takes the values the slider
// moves to; the release (or a lost capture, or the window going) stops it.
// "ﾘｾｯﾄ" gives the four values their defaults. The tone, the workstation
// and the notify target are never owned. Interface thread only.

#include <cstdint>

#include "guiWinTool.h"
#include "qoCtrlType1.h"
#include "qoCtrlType3.h"
#include "suGuiwHeldVoice.h"
#include "suGuiwSlider.h"

class suGuiwToneNotify;
class suMainKeyNode;
class suTonePlayer;
class suToneParams;
class suWs;

class suGuiwTonePlaySettings : public guiWinTool {
public:
  static constexpr int kExpressionId = 1743;
  static constexpr int kAccentId = 1744;
  static constexpr int kToneId = 1745;
  static constexpr int kNoiseId = 1746;
  static constexpr int kResetId = 1747;
  static constexpr int kRows = 4;
  static constexpr int kLabelWidth = 60;
  static constexpr int kSliderWidth = 160;
  static constexpr int kButtonWidth = 60;

  // Title "再生設定", the skin's tool-window style, the controls built;
  // nothing bound.
  suGuiwTonePlaySettings();
  // The preview stops.
  ~suGuiwTonePlaySettings() override;

  // toneChanged of the notify target, then the enabled states. True.
  virtual bool applyChange();
  // A player of the bound tone at the workstation's rate and preview gain,
  // the record's values as its note's levels, handed to the voice set. A
  // held preview is stopped first. False (logged) without a tone or
  // workstation, or when the player or the set refuses.
  virtual bool startPreview();
  // The preview leaves the voice set. False when none sounded.
  virtual bool stopPreview();
  // With a preview sounding: the value stored under the parameter id, read
  // back and forwarded to the preview. False (nothing stored) without one.
  virtual bool setParam(int id, int value);
  // The four values to their defaults, shown; then applyChange. False
  // without a tone.
  virtual bool reset();
  // Binds the tone and its parameter record (null lets go of both: the
  // preview stops and nothing is written afterwards); values shown. True.
  virtual bool bind(suMainKeyNode* tone);
  virtual bool setWorkstation(suWs* ws);
  virtual bool setNotifyTarget(suGuiwToneNotify* target);
  // Each slider shows its value of the record (0 without one).
  virtual bool showValues();
  virtual bool updateEnabled();
  // The parameter id of a slider's control id; 0 for another id.
  static int paramOf(int controlId);
  // The preview player, before it is set up. The caller owns it.
  virtual suTonePlayer* newPreviewPlayer();

  // ---- Tool window
  // 280 x 160.
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool onBeforeOpen() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  // Another window took the pointer from a held slider: the preview stops.
  bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool onDestroying() override;

  // The preview voice, null while none sounds; the voice set owns it.
  suTonePlayer* preview() const;

  suWs* ws;                  // not owned; null
  suMainKeyNode* tone;       // not owned; null
  suToneParams* record;      // the tone's; null
  suGuiwToneNotify* notify;  // not owned; null
  qoCtrlType1 labels[kRows];
  suGuiwSlider sliders[kRows];  // in the rows' order: 1743, 1744, 1746, 1745
  qoCtrlType3 resetButton, closeButton;
  qoRect sliderArea;

private:
  suGuiwHeldVoice m_held;
  suTonePlayer* m_preview;  // the held voice as the player it is; null
  int m_heldValue;          // the held slider's last value taken; -1
};

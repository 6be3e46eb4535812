#pragma once
// The random generation panel "ﾗﾝﾀﾞﾑ設定": a small floating tool window of
// the tone editor that edits one random record (suPartialRandomiser, the
// randomiser of a marker or of a formant envelope's master partial) for
// the generator cursor that owns it. The panel never draws random numbers:
// it changes the record and asks the cursor for a new pattern or to apply.
//
// The marker and formant panels each own one and bind it to what they
// edit. The record lives inside a marker or a layer, so whoever deletes
// that marker, layer or frame must unbind the panel first (release or
// unbind); an unbound panel shows the empty state and ignores every edit.
// Interface thread.

#include "guiWinTool.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoStr.h"
#include "suGuiwSlider.h"

class qoCtrlEvent;
class qoDraw;
class suGuiwEdTone;
class suGuiwToneLayers;
class suGuiwToneNotify;
class suPartialRandomiser;
class suToneGenRef;
class suVoiceSetup;
class suWs;

class suGuiwToneRandom : public guiWinTool {
public:
  // Control ids.
  static constexpr int kGenerate = 2107;
  static constexpr int kCount = 2108;
  static constexpr int kPitchWidth = 2109;
  static constexpr int kVolumeWidth = 2110;
  static constexpr int kGain = 2111;
  static constexpr int kCurve = 2112;
  static constexpr int kReference = 2113;
  static constexpr int kRefPitchWidth = 2114;
  static constexpr int kRefVolumeWidth = 2115;
  static constexpr int kPlayReference = 2116;
  static constexpr int kRefPattern = 2117;
  static constexpr int kPattern = 2118;

  // Unbound, the shared skin's dark style, opening without activation
  // beside the pointer; the controls made and laid out.
  suGuiwToneRandom();
  ~suGuiwToneRandom() override;

  // The cursor's update (true), the tone's change notice, then showValues.
  virtual bool applyChange();
  // Kept; the panel does not use it. True.
  virtual bool setWorkstation(suWs* ws);
  // Where the panel reports that the tone changed (the sound layer panel
  // or the curves container). Without one the panel marks the edit state
  // and the instrument itself. True.
  virtual bool setNotifyTarget(suGuiwToneNotify* target);
  // The editor window, its layer pane and the edit state of the window's
  // tone; without a layer pane the pane and the edit state are cleared.
  // True.
  virtual bool attachEditor(suGuiwEdTone* editor, suGuiwToneLayers* layers);
  // Stores the name and sets the title, shows the values and opens over
  // owner near the screen point (x, y); an open window is brought
  // forward. The edit state notes a shown random panel. Opening does not
  // rebind.
  virtual bool openAt(qoWin& owner, int x, int y, const qoStr& name);
  // Stores both (a null record unbinds), shows the values, redraws. True.
  virtual bool bind(suToneGenRef* cursor, suPartialRandomiser* record);
  // Clears both, shows the empty state, redraws. True.
  virtual bool unbind();
  // For an owner about to delete what holds record: unbinds when the
  // panel is bound to it. Answers whether it unbound.
  virtual bool release(const suPartialRandomiser* record);
  // Clears the edit state's shown flag, has the editor window show its
  // values again and destroys the window. True.
  virtual bool close();

  virtual bool showValues();
  virtual bool updateEnabled();
  // Typed text of a field; false (not handled) unbound or for another id.
  virtual bool onEditDone(int id, const qoStr& text);
  // A control's notification (id, kind); false (not handled) unbound or
  // for what the panel does not take.
  virtual bool onNotify(int id, int kind);

  bool isBound() const { return record != nullptr; }
  // "ﾗﾝﾀﾞﾑ設定", with " - " and the name when it is not empty.
  qoStr composedTitle() const;

  // guiWinTool
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  bool closeWindow() override;

  qoStr name;
  suToneGenRef* cursor;           // not owned; null unbound
  suPartialRandomiser* record;    // not owned; null unbound
  suWs* ws;                       // not owned
  suGuiwEdTone* editor;           // not owned
  suGuiwToneNotify* notify;  // not owned; null
  suGuiwToneLayers* layers;       // the editor's, not owned
  suVoiceSetup* editState;        // the editor's tone's, not owned

  qoCtrlType1 generateLabel, countLabel, pitchLabel, volumeLabel, gainLabel, curveLabel;
  qoCtrlType1 referenceLabel, refPitchLabel, refVolumeLabel, playLabel;
  // Check boxes are check-mark cells: the click is reported and the panel
  // sets the value the record then holds.
  qoCtrlType26 generateBox, referenceBox, playBox;
  qoCtrlType20 countField, pitchField, volumeField, gainField, refPitchField, refVolumeField;
  suGuiwSlider curveSlider;
  qoCtrlType3 patternButton, refPatternButton;

private:
  // The tone changed: the edit state's sound state and the instrument.
  bool toneChanged();
};

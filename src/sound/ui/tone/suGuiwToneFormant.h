#pragma once
// The fundamental, noise and formant panel of a tone editor ("ﾌｫﾙﾏﾝﾄ"): a
// floating tool window that opens without taking the activation, beside
// the pointer, and edits the formant envelope (suBandSet) of the layer
// the layer frame panel has current: automatic marker generation, the
// scale and exponent that stretch it, the fundamental, the tremolo and
// vibrato, the noise type and width. It owns the random generation panel
// of the envelope's master partial.
//
// The envelope lives in a layer of a frame; whoever deletes that layer or
// frame first calls releaseRecord (or attach with no record): the panel
// and its random panel then hold nothing of it. Interface thread.

#include "guiWinTool.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType26.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwToneRandom.h"
#include "suValueNames.h"

class qoCtrlEvent;
class qoDraw;
class suBandSet;
class suGuiwEdTone;
class suGuiwToneLayers;
class suGuiwToneNotify;
class suToneGenRef;
class suTremoloList;
class suVibratoList;
class suVoiceSetup;
class suWs;

class suGuiwToneFormant : public guiWinTool {
public:
  static constexpr int kAutoMarkers = 1985;
  static constexpr int kScale = 1986;
  static constexpr int kExponent = 1987;
  static constexpr int kUseFundamental = 1988;
  static constexpr int kFundamental = 1989;
  static constexpr int kTremoloList = 1990;
  static constexpr int kVibratoList = 1991;
  static constexpr int kNoiseTypeList = 1992;
  static constexpr int kNoiseWidth = 1993;
  static constexpr int kRandom = 1994;

  suGuiwToneFormant();
  ~suGuiwToneFormant() override;

  // Stores it and passes it to the random panel. True.
  virtual bool setWorkstation(suWs* ws);
  // Where the panel reports that the tone changed (the sound layer panel
  // or the curves container), for the random panel too. Without one the
  // panel marks the edit state and the instrument itself. True.
  virtual bool setNotifyTarget(suGuiwToneNotify* target);
  // Stores the editor window and takes its layer pane and its tone's edit
  // state; the random panel is attached too. False (logged) without an
  // editor.
  virtual bool attachEditor(suGuiwEdTone* editor, suGuiwToneLayers* layers);
  // Stores the envelope (or none) and the lists, then setCursor. True.
  virtual bool attach(suBandSet* record, suTremoloList* tremolos, suVibratoList* vibratos, suToneGenRef* cursor);
  // Both enable flags cleared; a partial generator enables the vibrato
  // row, a noise generator the noise rows, a filter both; title again;
  // then bindRandom, so the random panel follows.
  virtual bool setCursor(suToneGenRef* cursor);
  // With an envelope and a cursor the random panel is bound to the
  // envelope master's record; otherwise unbound. True.
  virtual bool bindRandom();
  // For an owner about to delete the envelope: the panel and its random
  // panel let go of it. Answers whether the panel held it.
  virtual bool releaseRecord(const suBandSet* record);
  // Without a cursor nothing; else the cursor's update (true), the tone's
  // change notice and showValues.
  virtual bool applyChange();
  virtual bool showValues();
  virtual bool updateEnabled();
  // Edits, notifications and chosen list rows; false (not handled)
  // without a cursor and an envelope or for an id the panel does not take.
  virtual bool onEditDone(int id, const qoStr& text);
  virtual bool onNotify(int id, int kind);
  virtual bool onChosen(int id, int row);
  // The edit state's formant flag cleared, the editor refreshed, the
  // random panel closed, the window destroyed. True.
  virtual bool close();

  // "ﾌｫﾙﾏﾝﾄ", with " - " and the cursor's name when it has one.
  qoStr composedTitle() const;
  bool bound() const;

  // guiWinTool: showValues, then the tool window's open.
  bool open(qoWin& owner) override;
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  bool closeWindow() override;
  bool onDestroying() override;

  suWs* ws;                  // not owned
  suVoiceSetup* editState;   // the editor's tone's, not owned
  suBandSet* record;         // the current layer's envelope, not owned
  suTremoloList* tremolos;   // not owned
  suVibratoList* vibratos;   // not owned
  suToneGenRef* cursor;      // the frame panel's, not owned
  suValueNames names;
  bool noiseRows;            // the cursor's frame takes noise
  bool vibratoRow;           // the cursor's frame takes vibrato
  suGuiwEdTone* editor;      // not owned
  suGuiwToneNotify* notify;  // not owned; null
  suGuiwToneLayers* layers;  // the editor's, not owned

  qoCtrlType1 autoLabel, scaleLabel, exponentLabel, useLabel, fundamentalLabel, tremoloLabel, vibratoLabel;
  qoCtrlType1 noiseTypeLabel, noiseWidthLabel;
  qoCtrlType26 autoBox, useBox;
  qoCtrlType20 scaleField, exponentField, fundamentalField, noiseWidthField;
  qoCtrlType7 tremoloChooser, vibratoChooser, noiseTypeChooser;
  qoCtrlType3 randomButton;
  qoWinDropList tremoloChoices, vibratoChoices, noiseTypeChoices;
  suGuiwToneRandom random;

private:
  bool toneChanged();
  // The envelope's fundamental follows the reference and it generates again.
  bool retuneRecord();
  bool openChoices(qoWinDropList& list, qoCtrl& chooser, int command, int marked);
};

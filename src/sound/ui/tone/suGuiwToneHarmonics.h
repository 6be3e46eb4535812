#pragma once
// The marker panel of a tone editor ("ﾏｰｶｰ"): a floating tool window that
// opens without taking the activation, beside the pointer, and edits the
// markers selected in the frame graph view: frequency, harmonic number,
// volume, tremolo, vibrato, label, noise type and noise width. Several
// markers are edited together; a field where they differ shows "any". It
// owns the random generation panel of a single selected marker.
//
// The selection (suLayerMultiEdit) and the cursor (suToneGenRef) belong to
// the layer frame panel and its view; the markers to the tone. Whoever
// deletes a marker, layer or frame first calls releaseMarker, reset or
// clearSelection (and attach or setCursor for the cursor): the panel and
// its random panel then hold nothing of it. Interface thread.

#include "guiWinTool.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoWinDropList.h"
#include "suGuiwToneRandom.h"
#include "suValueNames.h"

class qoCtrlEvent;
class qoDraw;
class suGuiwEdTone;
class suGuiwToneLayers;
class suGuiwToneNotify;
class suLayerMultiEdit;
class suPartial;
class suToneGenRef;
class suTremoloList;
class suVibratoList;
class suVoiceSetup;
class suWs;

class suGuiwToneHarmonics : public guiWinTool {
public:
  // Choosers' list commands and the fields' and button's ids.
  static constexpr int kTremoloList = 1976;
  static constexpr int kVibratoList = 1977;
  static constexpr int kNoiseTypeList = 1978;
  static constexpr int kFrequency = 1979;
  static constexpr int kHarmonic = 1980;
  static constexpr int kVolume = 1981;
  static constexpr int kNoiseWidth = 1982;
  static constexpr int kLabel = 1983;
  static constexpr int kRandom = 1984;

  suGuiwToneHarmonics();
  ~suGuiwToneHarmonics() override;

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
  // Stores it, sets the title again and rebinds the random panel.
  virtual bool setCursor(suToneGenRef* cursor);
  // Stores the three (lists may be null: the choosers then offer "OFF"
  // alone), sets the title again and rebinds the random panel. True.
  virtual bool attach(suToneGenRef* cursor, suTremoloList* tremolos, suVibratoList* vibratos);
  // Stores the selection (or none), sets the title again and rebinds (or
  // unbinds) the random panel. True.
  virtual bool setSelection(suLayerMultiEdit* selection);
  virtual bool clearSelection();
  // setSelection, showValues, then opens over owner near the screen point.
  virtual bool openWith(qoWin& owner, int x, int y, suLayerMultiEdit* selection);
  // clearSelection, showValues, and a redraw when visible. True.
  virtual bool reset();
  // For an owner about to delete marker: a selection holding it is let go
  // and a random panel bound to its record unbound. Answers whether the
  // panel held it.
  virtual bool releaseMarker(const suPartial* marker);
  // With exactly one marker selected (and a cursor) the random panel is
  // bound to that marker's record; otherwise unbound. Answers whether it
  // bound.
  virtual bool bindRandom();
  // The cursor retunes and updates; the tone's change notice; showValues.
  virtual bool applyChange();
  virtual bool showValues();
  virtual bool updateEnabled();
  // Edits and notifications; false (not handled) without a usable
  // selection or for an id the panel does not take.
  virtual bool onEditDone(int id, const qoStr& text);
  virtual bool onNotify(int id, int kind);
  // A drop list's chosen entry (its row in the list).
  virtual bool onChosen(int id, int row);
  // The edit state's marker-panel flag cleared, the editor refreshed, the
  // random panel closed, the window destroyed. True.
  virtual bool close();

  // A selection and a cursor are bound and at least one marker is selected.
  bool usable() const;
  // The selection holds a generated marker that is no longer among its
  // layer's current generated markers.
  bool holdsReplacedMarkers() const;
  // "ﾏｰｶｰ", with " - " and the cursor's name when it has one.
  qoStr composedTitle() const;

  // guiWinTool
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  bool closeWindow() override;
  bool onDestroying() override;

  suValueNames names;
  suWs* ws;                     // not owned
  suToneGenRef* cursor;         // the frame panel's, not owned
  suTremoloList* tremolos;      // not owned
  suVibratoList* vibratos;      // not owned
  suLayerMultiEdit* selection;  // the frame graph view's, not owned
  suGuiwEdTone* editor;         // not owned
  suGuiwToneNotify* notify;  // not owned; null
  suGuiwToneLayers* layers;     // the editor's, not owned
  suVoiceSetup* editState;      // the editor's tone's, not owned

  qoCtrlType1 frequencyLabel, harmonicLabel, volumeLabel, tremoloLabel, vibratoLabel, labelLabel;
  qoCtrlType1 noiseTypeLabel, noiseWidthLabel;
  qoCtrlType20 frequencyField, harmonicField, volumeField, labelField, noiseWidthField;
  qoCtrlType7 tremoloChooser, vibratoChooser, noiseTypeChooser;
  qoCtrlType3 randomButton;
  qoWinDropList tremoloChoices, vibratoChoices, noiseTypeChoices;
  suGuiwToneRandom random;

private:
  bool toneChanged();
  bool openChoices(qoWinDropList& list, qoCtrl& chooser, int command, int marked);
};

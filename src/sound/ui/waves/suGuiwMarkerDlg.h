#pragma once
// The marker dialog "マーカの作成" / "マーカの変更": the user names a marker of
// a wave, chooses its note and whether its frequency is specified and, when
// the marker comes with a WAVE file, how name and note are taken from the
// file's name. The caller sets the sections, the default name, the file name
// and the frequency flag, calls setup, runs the dialog modally and reads the
// fields after OK; the dialog changes nothing outside its own fields.
// Interface thread only.

#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType24.h"
#include "qoCtrlType3.h"
#include "qoCtrlType7.h"
#include "qoStr.h"
#include "qoWinDialogStd.h"
#include "qoWinDropList.h"

class qoColorSet;
class waveSample;

class suGuiwMarkerDlg : public qoWinDialogStd {
public:
  enum {
    kNameId = 101,
    kNoteId = 102,
    kNameFromFileId = 103,
    kFormatId = 104,
    kFrequencyId = 105,
    kOkId = 106,
    kCancelId = 107,
  };
  static constexpr int kDefaultNote = 69;
  static constexpr int kLastNote = 127;  // the note list holds 0 .. 127

  // Empty names, note 69 (both), file format 1, every flag and section off.
  suGuiwMarkerDlg();
  ~suGuiwMarkerDlg() override;

  // Takes the style and the title ("マーカの作成" when empty); with a marker
  // its name, key and frequency flag become the fields and the starting
  // values, without one the current name and note become the starting
  // values; fills the note list and the list of the patterns the file name
  // fits (the file format becomes the first one's code, 0 for none); takes
  // the name-from-file flag, applies it and clears the changed flag.
  virtual bool setup(qoColorSet* style, qoStr title, const waveSample* marker,
                     bool fromFileName);

  // Width 200 (320 with the file section); the rows of the shown sections
  // and one for the buttons.
  bool preferredSize(int& width, int& height) override;
  // createControls, layout, refreshValues.
  bool onBuildContent() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  // The controls of the shown sections and the two buttons.
  virtual bool createControls();
  virtual bool layout();
  // Fields into the controls, then updateEnabling.
  virtual bool refreshValues();
  virtual bool updateEnabling();
  // The press on a control of a shown section: buttons and check boxes
  // (or their labels) are tracked, the name box opens its editor, the two
  // fields their lists. 0 when nothing took it.
  virtual int onPress(qoCtrlEvent* event);
  // 102 note chosen, 103 and 105 toggles, 104 format chosen, 106 OK,
  // 107 cancel; value is the chosen row for the lists.
  virtual bool onCommand(int id, int value);
  // 101: the marker name becomes the text.
  virtual bool onEditCommitted(int id, qoStr text);
  // Sets the changed flag, then refreshValues.
  virtual bool changed();
  virtual bool accept();
  // The entry's value as note or file format; false outside the list.
  virtual bool noteChosen(int entry);
  virtual bool formatChosen(int entry);
  virtual bool restoreStart();
  // Applies the current file format to the file's title (see setup).
  virtual bool nameFromFileName();

  // Fields.
  qoStr markerName;
  qoStr startName;
  int note;
  int startNote;
  bool nameFromFile;
  int fileFormat;
  bool frequencySpecified;
  qoStr fileName;  // full path of the WAVE file that comes with the marker
  bool showName;
  bool showNote;
  bool showFile;
  bool showFrequency;
  bool changedFlag;

  // Controls.
  qoCtrlType1 nameLabel;
  qoCtrlType20 nameBox;  // 101
  qoCtrlType24 frequencyCheck;  // 105
  qoCtrlType1 frequencyLabel;
  qoCtrlType1 noteLabel;
  qoCtrlType7 noteField;  // 102
  qoCtrlType24 fromFileCheck;  // 103
  qoCtrlType1 fromFileLabel;
  qoCtrlType1 fileLabel;
  qoCtrlType1 fileText;
  qoCtrlType1 formatLabel;
  qoCtrlType7 formatField;  // 104
  qoCtrlType3 okButton;      // 106
  qoCtrlType3 cancelButton;  // 107
  qoWinDropList noteList;
  qoWinDropList formatList;

private:
  int rowCount() const;
};

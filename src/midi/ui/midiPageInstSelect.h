#pragma once
// The instrument chooser of one channel of a module: the definition's
// programs narrowed by mode, Gr1 group, Gr2 group and tone (the filter row
// of captions, each opening its list), shown sorted in the program table.
// A click on a row tries that program on the channel at once (and, with
// instrument preview, asks the window to sound it: 547 at the press, 548
// at the release); "確定" (545) is the window's to answer with confirm,
// which also marks the document modified. The program the channel had at
// bind time is kept, so the window can put it back (restoreProgram) when
// the choice is abandoned. In edit mode the bar also offers "追加",
// "複製" and "削除", and the table edits its cells. Interface thread only.

#include <cstdint>
#include <memory>

#include "mdefProgram.h"
#include "mdefProgramList.h"
#include "midiProgramTable.h"
#include "qoCtrlPanel.h"
#include "qoCtrlType1.h"
#include "qoCtrlType16.h"
#include "qoCtrlType7.h"
#include "qoStr.h"

class mdefDef;
class mdefGroup;
class mdefTone;
class midiModule;
class midiModuleChannel;
class midiModulePort;
class qoColorSet;
class qoWin;
class qoWinDropList;

class midiPageInstSelect : public qoCtrlPanel {
public:
  // Commands: the filter lists report their chosen item with 527 (mode),
  // 528 (Gr1), 529 (Gr2), 530 (tone); 531 tries the selected row, 533
  // refilters; the table's own commands 534-541 are handed to it, and its
  // cell edits end with 532.
  static const int kChooseMode = 527;
  static const int kChooseGr1 = 528;
  static const int kChooseGr2 = 529;
  static const int kChooseTone = 530;
  static const int kTryRow = 531;
  static const int kRefilter = 533;
  // The buttons.
  static const int kAdd = 542;
  static const int kDuplicate = 543;
  static const int kDelete = 544;
  static const int kConfirm = 545;
  // Posted to the window around a press on a row when the definition
  // asks for instrument preview.
  static const int kPreviewOn = 547;
  static const int kPreviewOff = 548;
  static const int kFilterHeight = 20;
  static const int kButtonBarHeight = 28;
  // Captions show at most this many bytes of an item's text.
  static const int kCaptionBytes = 16;

  midiPageInstSelect();
  // Empties the filtered list before it goes, as it owns none of them.
  ~midiPageInstSelect() override;

  // The colour set, then every element and list takes it.
  bool setOwner(qoColorSet* owner) override;
  // A caption opens its list (527-530) and ends the press; a press on a
  // row tries it on the channel (and starts the preview); else the
  // buttons. 1 when taken.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  // The table and the buttons, then the preview ends (548).
  int onMouseUp(qoCtrlEvent* event) override;
  // The filter row at the top, the button bar at the bottom, the table
  // between.
  bool onLayout() override;
  // Up and down move the table's selection.
  bool onKeyDown(uint8_t key) override;
  // Scrolls the table.
  int scrollTo(int rows) override;
  // 532: the table's cell edit ends with text (see onEditDone).
  int onCommandText(int a, int b, qoStr text) override;
  // 527-541 as above (LOWORD of command; code the row or item); others
  // go to the base.
  bool onCommand(int source, unsigned command, int code) override;
  // The filter row, a frame around the table in the panel shade, the
  // table and the buttons.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // A new "新規" program (mode of the mode filter, 1 without one; program
  // 1, bank 0/0; the current Gr1, Gr2 and tone filters as its groups)
  // inserted at the row's table position, then refiltered and selected.
  // False unbound or when it cannot be made.
  virtual bool addProgram(int row);
  // The program at the row's table position goes; the one now at that
  // position is selected. False when the row has none.
  virtual bool deleteProgram(int row);
  // A copy of the row's program right after it, selected.
  virtual bool duplicateProgram(int row);
  // Every program that each set filter matches, in table order, then
  // sorted as the program list sorts; the table scrolls to the top and
  // keeps the selected program when it still shows (else none).
  virtual bool refilter();
  // Filters whose group or tone the definition no longer holds are
  // cleared; true.
  virtual bool dropLostFilters();
  // The table position of the row's program; the table's count when the
  // row has none.
  virtual int tablePosition(int row);
  // The channel takes the selected row's program; false without one.
  virtual bool tryRow();
  // The channel takes and sends the program, and the choice is marked
  // changed. False unbound or when nothing could be sent.
  virtual bool setChannelProgram(const mdefProgram& program);
  // Binds to the channel of the module's port: saves its program, sets
  // the mode filter from it (when the definition has drum modes), the
  // Gr1 filter to its group, fills the lists, makes the buttons and
  // selects it. False without a module, port or channel.
  virtual bool bind(midiModule* module, int port, int channel);
  // The filter of the list's item (the empty item clears it), its
  // caption, refilter, the channel's program selected and tried. False
  // for an item outside the list (nothing changes).
  virtual bool chooseMode(int item);
  virtual bool chooseGr1(int item);
  virtual bool chooseGr2(int item);
  virtual bool chooseTone(int item);
  // "確定" (and the edit buttons) enabled with a selected row; "追加"
  // always.
  virtual bool updateButtons();
  // The channel takes the program it had at bind time.
  virtual bool restoreProgram();
  // The selected row's program goes to the channel and the document is
  // marked modified; false, nothing changed, without a selected row.
  virtual bool confirm();

  // The item's text as a caption shows it: cut to kCaptionBytes (never
  // inside a double-byte character) with "..." after a cut.
  static qoStr captionText(qoStr text);

  qoCtrlType1 modeLabel;
  qoCtrlType7 modeCaption;
  std::unique_ptr<qoWinDropList> modeList;
  qoCtrlType1 gr1Label;
  qoCtrlType7 gr1Caption;
  std::unique_ptr<qoWinDropList> gr1List;
  qoCtrlType1 gr2Label;
  qoCtrlType7 gr2Caption;
  std::unique_ptr<qoWinDropList> gr2List;
  qoCtrlType1 toneLabel;
  qoCtrlType7 toneCaption;
  std::unique_ptr<qoWinDropList> toneList;
  midiProgramTable programTable;
  qoCtrlType16 buttons;
  // The programs shown, borrowed from the definition: never deleted
  // through this list (the destructor empties it first).
  mdefProgramList filtered;
  mdefProgram scratch;
  mdefProgram saved;  // the channel's program at bind time
  mdefProgramList* programs;  // the definition's; not owned
  mdefDef* definition;        // the module's; not owned
  midiModule* module;         // not owned
  midiModulePort* port;       // not owned
  midiModuleChannel* channel; // not owned
  int portIndex;
  int channelIndex;
  int32_t modeFilter;     // 0 none, 1 INST, 2 DRUM
  mdefGroup* gr1Filter;   // none: no filter; not owned
  mdefGroup* gr2Filter;
  mdefTone* toneFilter;
  uint8_t usesModes;
  uint8_t previewSounding;
  uint8_t editMode;       // set before bind
  uint8_t programChanged;
  qoWin* window;          // where the last press happened; not owned

private:
  // The lists' items and the captions from the definition and filters.
  bool fillLists();
  bool showCaptions();
  // After a filter change: refilter, select the channel's program, try.
  bool afterFilter();
  // The program selected in the table and shown.
  bool selectProgram(const mdefProgram* program);
};

/*
 * Drives the cells of the instrument-settings list from one constant table indexed by column type,
 * which gives each type its cell kind, width, range, default and where its value is kept. Cell
 * controls are made once per column and bound again for each row, so drawing goes from the row's
 * setting through value or cellText into bindCell. A press enters at onCellClick, which toggles a
 * lamp, starts a tracker, or opens an edit box, drop list or dialog. Typed text comes back through
 * commitValueText and tracker values through setCellValue, and ranged values of both paths end in
 * setValue, which clamps them. The edit box, drop list and tracker are each a single shared
 * member, so what was opened has to stay as it was until its answer arrives.
 */
#include "qocGuiwInstSettings.h"

// The columns and cells of the instrument-settings list: what each column
// type shows, its range and texts, and what a press, drag or typed value
// does in a cell.

#include <windows.h>

#include <cstdio>
#include <new>

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoCtrlType2.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoDragOp.h"
#include "qoFontMetrics.h"
#include "qoPoint.h"
#include "qoTrace.h"
#include "qocGridDragSlider.h"
#include "qocGridDragVertical.h"
#include "qocGridNotePreview.h"
#include "qocGuiSkin.h"
#include "qocInstCellGeometry.h"
#include "qocInstSettingRow.h"
#include "qocMuiMain.h"
#include "qocPartSound.h"
#include "qowSkinButton.h"
#include "qowSkinDropField.h"
#include "qowSkinImageLabel.h"
#include "qowSkinSlider.h"
#include "qowSkinStereoMeter.h"

namespace {

// One column type. perf: the setting's performance value (1..7); param: a
// sound parameter code; 45 keeps its value as the setting's flag 23.
struct qocGuiwInstSettingsCellType {
  // Header label text; for kind 16 it becomes the button's own text and the label stays empty.
  const char* heading;
  // Selects the control createCell makes, and how bindCell fills it and onCellClick treats a
  // press; 0 makes no control.
  int kind;
  int width;
  // Handed to setAlignment, and only for kinds 10 and 13; the other kinds ignore it.
  int align;
  // Both bounds are inclusive. They clamp what setValue stores and are also the range given to
  // knobs, faders and the slider tracker. Types with 0..0 and no value code never reach a setter
  // through setValue.
  int minimum;
  int maximum;
  // What an emptied edit box stores, for example 100 for type 26 and 1 for type 17. Type 23 is the
  // exception: an empty text removes its KEY and the 60 here is not used.
  int fallback;
  // At most one of perf and param is nonzero in a table row. Value, setValue and parameterCode
  // test perf first, so an entry with both would lose its sound parameter.
  int perf;
  int param;
};

// The position in this table is the column type, and the same numbers are written out in the
// switches below, so an entry cannot be inserted or moved without renumbering them. Entry 26, for
// example, reads: fader (kind 15), 180 wide, alignment 4, range 0..127, default 100, no
// performance value, sound parameter 8. Entry 0 also stands in for types outside the table, and
// entry 2 is an unused type of kind 0.
const qocGuiwInstSettingsCellType kInstCellsTypes[49] = {
    {"", 0, 0, 4, 0, 0, 0, 0, 0},
    {"楽器", 1, 40, 4, 0, 0, 0, 0, 0},
    {"", 0, 0, 4, 0, 0, 0, 0, 0},
    {"再生", 2, 30, 4, 0, 1, 0, 1, 0},
    {"ｿﾛ", 3, 30, 4, 0, 1, 0, 2, 0},
    {"ﾚﾍﾞﾙ", 4, 100, 4, 0, 0, 0, 0, 0},
    {"設定名", 13, 100, 1, 0, 0, 0, 0, 0},
    {"音程", 13, 40, 4, -48, 48, 0, 3, 0},
    {"ゆらぎ(時)", 14, 70, 4, 0, 100, 0, 4, 0},
    {"ゆらぎ(強)", 14, 70, 4, 0, 100, 0, 5, 0},
    {"ﾍﾞﾛｼﾃｨ補正", 14, 70, 4, -127, 127, 0, 6, 0},
    {"ｵﾌﾍﾞﾛｼﾃｨ", 14, 70, 4, 0, 127, 0, 7, 0},
    {"ｹﾞｲﾝ", 14, 70, 4, -63, 63, 0, 0, 1},
    {"", 5, 8, 4, 0, 0, 0, 0, 0},
    {"音源", 10, 100, 1, 0, 0, 0, 0, 0},
    {"CH", 10, 30, 4, 0, 0, 0, 0, 0},
    {"ﾓｰﾄﾞ", 10, 40, 4, 0, 0, 0, 0, 0},
    {"PG", 13, 40, 4, 1, 128, 1, 0, 0},
    {"MSB", 13, 40, 4, 0, 127, 0, 0, 0},
    {"LSB", 13, 40, 4, 0, 127, 0, 0, 0},
    {"試聴", 6, 40, 4, 0, 0, 0, 0, 0},
    {"楽器名", 7, 180, 1, 0, 0, 0, 0, 0},
    {"ﾊﾞﾘｴｰｼｮﾝ", 8, 100, 1, 0, 0, 0, 0, 0},
    {"KEY", 13, 40, 4, 0, 127, 60, 0, 0},
    {"KEY の名称", 10, 180, 1, 0, 0, 0, 0, 0},
    {"ﾊﾟﾝﾎﾟｯﾄ", 14, 65, 4, -63, 63, 0, 0, 7},
    {"音量", 15, 180, 4, 0, 127, 100, 0, 8},
    {"ﾘﾊﾞｰﾌﾞ", 14, 65, 4, 0, 127, 0, 0, 2},
    {"ｺｰﾗｽ", 14, 65, 4, 0, 127, 0, 0, 3},
    {"ﾃﾞｨﾚｲ", 14, 65, 4, 0, 127, 0, 0, 4},
    {"AUX", 14, 65, 4, 0, 127, 0, 0, 6},
    {"EXP", 14, 65, 4, 0, 127, 100, 0, 15},
    {"MOD", 14, 65, 4, 0, 127, 0, 0, 14},
    {"ｶｯﾄｵﾌ", 14, 65, 4, -63, 63, 0, 0, 16},
    {"ﾚｿﾞﾅﾝｽ", 14, 65, 4, -63, 63, 0, 0, 17},
    {"ｱｸｾﾝﾄ", 14, 65, 4, 0, 127, 0, 0, 23},
    {"ﾉｲｽﾞ", 14, 65, 4, 0, 127, 0, 0, 24},
    {"ﾄｰﾝ1", 14, 65, 4, 0, 127, 0, 0, 27},
    {"ﾄｰﾝ2", 14, 65, 4, 0, 127, 0, 0, 28},
    {"ﾄｰﾝ3", 14, 65, 4, 0, 127, 0, 0, 29},
    {"ﾄｰﾝ4", 14, 65, 4, 0, 127, 0, 0, 30},
    {"VAR1", 14, 65, 4, 0, 127, 0, 0, 31},
    {"VAR2", 14, 65, 4, 0, 127, 0, 0, 32},
    {"VAR3", 14, 65, 4, 0, 127, 0, 0, 33},
    {"VAR4", 14, 65, 4, 0, 127, 0, 0, 34},
    {"AF", 9, 40, 4, 0, 1, 0, 0, 0},
    {"詳細", 16, 50, 4, 0, 0, 0, 0, 0},
    {"FX", 11, 20, 4, 0, 0, 0, 0, 0},
    {"AT", 11, 20, 4, 0, 0, 0, 0, 0},
};

// Index for extraValue and setExtraValue. It equals the sound parameter code of type 35 but is
// read from a different store, so the two must not be mixed.
const int kInstCellsAfFlag = 23;
const int kInstCellsPlayPicture = 25;  // "sw-led-min.bmp"
const int kInstCellsSoloPicture = 27;  // "sw-led-min-soft.bmp"
// Has to stay the index of the only table entry of kind 9, since that entry has neither perf nor
// param and is recognised by this number.
const int kInstCellsAfType = 45;

// Any type gives a valid reference: -1 and 49 both land on entry 0, whose kind, width and value
// codes are zero. The column getters therefore need no range check of their own.
const qocGuiwInstSettingsCellType& instCellsType(int type) {
  return kInstCellsTypes[type >= 1 && type <= 48 ? type : 0];
}

int instCellsClamp(int value, int minimum, int maximum) {
  return value < minimum ? minimum : value > maximum ? maximum : value;
}

// The leading decimal integer of a text (an optional sign and digits); 0
// when the text does not start with one. Large numbers stop growing
// instead of overflowing.
int instCellsLeadingNumber(const char* text) {
  // "12abc" gives 12, "+7" gives 7, and "-", "abc" or a null pointer give 0. Leading blanks are
  // not skipped, so " 5" gives 0 as well.
  if (!text) return 0;
  int i = 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  long long number = 0;
  for (; text[i] >= '0' && text[i] <= '9'; ++i) {
    if (number < 1000000000LL) number = number * 10 + (text[i] - '0');
  }
  return (int)(negative ? -number : number);
}

// The format must take exactly one int, and its result has to fit the 32-byte buffer or snprintf
// cuts it short.
qoStr instCellsNumber(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return qoStr(text);
}

// The external-module kind without a found module: program, bank, KEY and
// detail cells have nothing to act on.
bool instCellsLacksModule(qocPartSound* setting) {
  return setting->kind == 1 && setting->moduleSlot() == nullptr;
}

// Stricter use than instCellsLacksModule: this one asks isReady and disables the performance
// knobs, types 8 to 11. Settings of another kind are never reported as lacking here, so callers
// test the kind as well.
bool instCellsLacksChannel(qocPartSound* setting) {
  return setting->kind == 1 && !setting->isReady();
}

// Shortens a text to the cell's width with the control's text fitter.
qoStr instCellsFit(qoCtrl* control, qoStr text) {
  // A control without a skin or fitter gets the text unshortened. Otherwise 4 pixels of the cell
  // width are kept free, so a 180 pixel cell fits its text into 176.
  if (!control || !control->owner || !control->owner->textFitter()) return text;
  return control->owner->textFitter()->fitText(text, control->rect.width - 4);
}

// The main-window side of a change: the document's modified mark, the
// settings-changed command (4003) and a new layout of the score.
bool instCellsMarkModified() {
  // These three helpers answer false without a main window. Callers here ignore the result,
  // because the setting has already been changed by then.
  qocMuiMain* host = qocMuiMain::instance();
  return host && host->setScoreModified();
}
bool instCellsAnnounceChange() {
  qocMuiMain* host = qocMuiMain::instance();
  return host && host->notifySettingsChanged();
}
bool instCellsRelayout() {
  qocMuiMain* host = qocMuiMain::instance();
  return host && host->relayoutScore();
}

}  // namespace

// ---- The column table

int qocGuiwInstSettings::cellKind(int type) { return instCellsType(type).kind; }

// In sound mode 2 one heading on type 37 stands for the four columns 37 to 40, and the next three
// are blank. Only the text changes; kind, range and parameter stay those of the table.
qoStr qocGuiwInstSettings::heading(int type, int mode) {
  if (mode == 2 && type == 37) return qoStr("ﾄｰﾝ");
  if (mode == 2 && type >= 38 && type <= 40) return qoStr("");
  return qoStr(instCellsType(type).heading);
}

int qocGuiwInstSettings::columnWidth(int type) { return instCellsType(type).width; }
int qocGuiwInstSettings::textAlign(int type) { return instCellsType(type).align; }
int qocGuiwInstSettings::minValue(int type) { return instCellsType(type).minimum; }
int qocGuiwInstSettings::maxValue(int type) { return instCellsType(type).maximum; }
int qocGuiwInstSettings::defaultValue(int type) { return instCellsType(type).fallback; }

// The result alone does not say which store it belongs to: types 3 and 12 both give 1, and types
// 35 and 45 both give 23. Code that reads or writes has to look at the type too, as value and
// setValue do.
int qocGuiwInstSettings::parameterCode(int type) {
  const qocGuiwInstSettingsCellType& t = instCellsType(type);
  if (t.perf) return t.perf;
  if (t.param) return t.param;
  return type == kInstCellsAfType ? kInstCellsAfFlag : 0;
}

// ---- Values

static qocPartSound* instCellsSettingOf(qocInstSettingRowList& rows, int row) {
  // The one row check behind the cell methods: a negative row, a row past the end, a null record
  // and a record without setting all give null. Callers can therefore pass currentRow even when it
  // is -1.
  return row >= 0 && row < rows.count() && rows.get(row) ? rows.get(row)->setting : nullptr;
}

// Reads the setting afresh each time and caches nothing. Types whose content is text or a program
// number, such as 6 and 17, have no value code and give 0; their content comes from valueText and
// cellText.
int qocGuiwInstSettings::value(int row, int type) {
  qocPartSound* setting = instCellsSettingOf(rows, row);
  if (!setting) return 0;
  const qocGuiwInstSettingsCellType& t = instCellsType(type);
  if (t.perf) return setting->common(t.perf);
  if (t.param) return setting->paramValue(t.param);
  if (type == kInstCellsAfType) return setting->extraValue(kInstCellsAfFlag);
  return 0;
}

bool qocGuiwInstSettings::setValue(int row, int type, int v) {
  qocPartSound* setting = instCellsSettingOf(rows, row);
  if (!setting) return false;
  const qocGuiwInstSettingsCellType& t = instCellsType(type);
  // The setting is handed values within the column's range only: a sound
  // parameter goes on to a module as a data byte.
  v = instCellsClamp(v, t.minimum, t.maximum);
  // The follow-up runs even when setCommon answers false, and before the result is returned.
  // Changing type 3 or 4 through here is thus enough to have the sounding settings decided again;
  // callers need no second step.
  if (t.perf) {
    bool done = setting->setCommon(t.perf, v);
    afterPerformanceValue(type);
    return done;
  }
  // Neither this path nor the others here mark the document modified. Callers that commit an edit
  // do so themselves through valueChanged, while a lamp press deliberately does not.
  if (t.param) return setting->setParamValue(t.param, v);
  if (type == kInstCellsAfType) return setting->setExtraValue(kInstCellsAfFlag, v);
  return false;
}

// Gives the plain form for editing, where cellText gives the padded one: a pitch of 5 is "5" here
// and "+05" in the cell. The text must be one setValueFromText reads back to the same value.
qoStr qocGuiwInstSettings::valueText(int row, int type) {
  qocPartSound* setting = instCellsSettingOf(rows, row);
  if (!setting) return qoStr("");
  int kind = cellKind(type);
  if (kind == 14 || kind == 15 || kind == 9) return instCellsNumber("%d", value(row, type));
  switch (type) {
    case 6: return setting->name;
    case 7: return instCellsNumber("%d", setting->common(3));
    case 17: return instCellsNumber("%d", setting->programNumber());
    case 18: return instCellsNumber("%d", setting->programMsb());
    case 19: return instCellsNumber("%d", setting->programLsb());
    case 23:
      // Without a KEY the box starts empty, and an empty text committed again clears the KEY.
      // Opening and closing the box therefore leaves such a setting without one.
      return setting->hasFixedKey() ? instCellsNumber("%d", setting->fixedKeyOr69()) : qoStr("");
    default: return qoStr("0");
  }
}

// Works in two groups. Knobs, faders and lamps store through setValue and then call valueChanged.
// Names, pitch, program, banks and KEY use their own setters and also send the settings-changed
// command first. True means the text was processed; apart from a refused program or bank, a
// setter's answer is not passed on.
bool qocGuiwInstSettings::setValueFromText(int row, int type, qoStr text) {
  qocPartSound* setting = instCellsSettingOf(rows, row);
  if (!setting) return false;
  bool empty = text.length() == 0;
  int number = instCellsLeadingNumber(text.text());
  int kind = cellKind(type);
  if (kind == 3 || kind == 9 || kind == 14 || kind == 15) {
    // An empty text on type 26 stores 100, while a typed "200" goes on as 200 and is clamped to
    // 127 inside setValue.
    setValue(row, type, empty ? defaultValue(type) : number);
    valueChanged();
    return true;
  }
  switch (type) {
    case 6: setting->name = text; break;
    // An empty text already reads as 0, which is also this type's default, so it needs no case of
    // its own.
    case 7: setValue(row, 7, number); break;
    case 17:
    case 18:
    case 19: {
      // These setters are not reached through setValue, so the range is applied here. For type 17
      // an empty text gives 1, "0" gives 1 and "200" gives 128.
      int n =
          instCellsClamp(empty ? defaultValue(type) : number, minValue(type), maxValue(type));
      bool taken = type == 17   ? setting->setProgramNumber(n)
                   : type == 18 ? setting->setProgramMsb(n)
                                : setting->setProgramLsb(n);
      // False may only mean that no device took the program while the
      // channel holds it all the same: that is a change. A program the
      // setting refused (kept as it was) is none.
      const int held = type == 17 ? setting->programNumber() : type == 18 ? setting->programMsb() : setting->programLsb();
      // With n = 5 and a setter that answers false, a program now reading 5 carries on to the
      // announcements, while one still reading 4 returns here. Nothing is then announced or marked
      // modified.
      if (!taken && held != n) return false;
      break;
    }
    // An empty text and "0" differ here: the first removes the KEY, the second fixes it to 0.
    case 23:
      if (empty)
        setting->clearFixedKey();
      else
        setting->setFixedKey(instCellsClamp(number, 0, 127));
      break;
    default: return false;
  }
  instCellsAnnounceChange();
  valueChanged();
  return true;
}

// ---- Texts and states

qoStr qocGuiwInstSettings::cellText(int row, int type) {
  qocPartSound* setting = instCellsSettingOf(rows, row);
  if (!setting) return qoStr("");
  qoStr out;
  switch (type) {
    case 6: return setting->name;
    case 7: {
      // A fixed KEY replaces the pitch offset, so the cell is blank, and isCellDisabled disables
      // it on the same condition.
      if (setting->hasFixedKey()) return qoStr("");
      int pitch = setting->common(3);
      // The width of 3 counts the minus sign, so -5 gives "-05" and 5 gives "+05", both three
      // characters. Zero takes the second format and shows "+00".
      return instCellsNumber(pitch < 0 ? "%03d" : "+%02d", pitch);
    }
    case 14: setting->moduleNameWithPort(out); return out;
    case 15:
      if (setting->kind != 1 || !setting->isReady()) return qoStr("-");
      // The stored channel counts from 0 and the shown one from 1, so channel 0 reads "01".
      return instCellsNumber("%02d", setting->channel() + 1);
    case 16: setting->kindText(out); return out;
    case 17: setting->programNumberText(out); return out;
    case 18: setting->programMsbText(out); return out;
    case 19: setting->programLsbText(out); return out;
    case 23:
      return setting->hasFixedKey() ? instCellsNumber("%03d", setting->fixedKeyOr69())
                                    : qoStr("");
    case 24:
      if (!setting->hasFixedKey()) return qoStr("");
      setting->keyName(out);
      return out;
    default: return qoStr("");
  }
}

// A row without record is disabled, but a record without setting is not. For types 8 to 11 and the
// program, KEY and detail cells a setting of kind 2 is always enabled, one of kind 1 needs its
// channel or module, and every other kind is disabled. Sound parameters depend only on whether the
// setting has that parameter.
bool qocGuiwInstSettings::isCellDisabled(int row, int type) {
  if (row < 0 || row >= rows.count() || !rows.get(row)) return true;
  qocPartSound* setting = rows.get(row)->setting;
  if (!setting) return false;
  bool external = setting->kind == 1;
  bool builtin = setting->kind == 2;
  if (type == 7) return setting->hasFixedKey();
  if (type >= 8 && type <= 11)
    return builtin ? false : !external || instCellsLacksChannel(setting);
  if (type == 12 || (type >= 25 && type <= 44)) return !setting->hasParam(parameterCode(type));
  if ((type >= 16 && type <= 19) || type == 23 || type == 24 || (type >= 46 && type <= 48))
    return builtin ? false : !external || instCellsLacksModule(setting);
  return false;
}

// The control is shared by all rows of its column, so each call must set everything the control
// shows; a property left out would keep the value of the row bound before. The setting comes from
// record, but the disabled state, values and texts are looked up by row, so both have to name the
// same row.
bool qocGuiwInstSettings::bindCell(qoCtrl* control, int row, int type, qocInstSettingRow* record) {
  if (!control) return false;
  control->setDisabled(isCellDisabled(row, type));
  qocPartSound* setting = record ? record->setting : nullptr;
  switch (cellKind(type)) {
    case 1: {
      // The controls come in as plain qoCtrl, so a kind that needs fields of its own checks the
      // type first. A control that does not match its kind is left unfilled and answers false.
      qowSkinLetterCell* handle = dynamic_cast<qowSkinLetterCell*>(control);
      if (!handle) return false;
      handle->index = record ? record->index : row;
      handle->selected = row == currentRow;
      handle->glow = setting ? setting->meter.level.load() : 0.0;
      return true;
    }
    case 2:
    case 3:
    case 9: return control->setValue(value(row, type) != 0 ? 1 : 0);
    case 4: {
      qowSkinStereoMeter* meter = dynamic_cast<qowSkinStereoMeter*>(control);
      if (!meter) return false;
      // Done before the test for a setting, so that a row without one shows an empty meter and not
      // the levels of the row bound before it.
      meter->reset();
      if (!setting) return true;
      unsigned char a = 0, b = 0;
      setting->outputLevels(&meter->levelA, &meter->levelB);
      setting->levelFlags(&a, &b);
      meter->overA = a != 0;
      meter->overB = b != 0;
      return true;
    }
    case 5: {
      qowSkinVerticalMeter* bar = dynamic_cast<qowSkinVerticalMeter*>(control);
      if (!bar) return false;
      bar->level = setting ? setting->levelValue() : 0.0;
      bar->over = setting && setting->levelFlag();
      return true;
    }
    case 7:
    case 8: {
      qowSkinDropField* box = dynamic_cast<qowSkinDropField*>(control);
      if (!box) return false;
      qoStr name;
      // Kinds 7 and 8 share this code and are told apart by the type. Type 21 shows "-" for a
      // missing module; type 22 stays empty for settings of kind 1, as the name is never filled.
      if (setting && type == 21) {
        if (instCellsLacksModule(setting))
          name = qoStr("-");
        else
          setting->displayName(name);
      } else if (setting && setting->kind != 1) {
        setting->variationNameOrNormal(name);
      }
      return box->setCaption(instCellsFit(control, name), true);
    }
    case 10:
    case 13: {
      qoStr text = cellText(row, type);
      if (type == 6 || type == 24) text = instCellsFit(control, text);
      return control->setText(text);
    }
    case 11: {
      bool on = false;
      // Both state labels stay off for settings of kind 1, whatever their effects or channel flag
      // would say.
      if (setting && setting->kind != 1) {
        if (type == 47) on = setting->effectCount() > 0;
        if (type == 48) on = setting->channelFlag();
      }
      return control->setState(on);
    }
    case 14:
    case 15:
      // The range goes in before the value. Knob columns differ, for example -63..63 for type 25
      // and 0..127 for type 27.
      control->setRange(minValue(type), maxValue(type));
      return control->setValue(value(row, type));
    default: return true;
  }
}

// ---- Presses

// The window rectangle of a control placed on a row: through cellRect for
// the panel's own cell controls, else the control's rectangle as it lies.
static bool instCellsPlaced(qocGuiwInstSettings* panel, qoCtrl* control, int row, qoRect& out) {
  // The search turns a control back into its column type, because cellRect works from the type. It
  // can fail when the row is not visible, and then out must not be used.
  for (int type = 1; type < qocGuiwInstSettings::kTypeCount; ++type) {
    if (panel->cellTable[type] == control) return panel->cellRect(out, row, type);
  }
  out = control->rect;
  return true;
}

// The value text beside a knob or fader, placed as the control is.
static bool instCellsValueTextRect(qocGuiwInstSettings* panel, qoCtrl* control, int row,
                                      qoRect& out) {
  qoRect placed;
  qoRect text;
  if (!instCellsPlaced(panel, control, row, placed) || !control->getRect(&text)) return false;
  // The text rectangle is relative to where the control lies now, so it is moved by the distance
  // from there to the row. With the control at y 0, its text at y 6 and the row placed at y 76,
  // the text lands at 76 + 6 - 0 = 82.
  out.set(placed.x + text.x - control->rect.x, placed.y + text.y - control->rect.y, text.width,
          text.height);
  return true;
}

bool qocGuiwInstSettings::hitValueText(int row, qoCtrl* control, int x, int y) {
  if (!control || row < 0 || row >= rows.count()) return false;
  qoRect text;
  return instCellsValueTextRect(this, control, row, text) && text.contains(x, y);
}

// An existing but empty list also gives null, so callers can take any non-null result as having a
// first key.
const qoPtrList<mdefKey*>* qocGuiwInstSettings::drumKeyList(int row) {
  qocPartSound* setting = instCellsSettingOf(rows, row);
  const qoPtrList<mdefKey*>* keys = setting ? setting->programKeys() : nullptr;
  return keys && keys->count() > 0 ? keys : nullptr;
}

// The argument changed is true for the press that selected the row. Most direct actions are
// refused then, so a first press only selects and the next one acts; row handle, audition pad and
// the play and solo lamps act at once. Texts and dialogs wait for a double click. The result is
// true only when something was started or changed.
bool qocGuiwInstSettings::onCellClick(qoCtrlEvent* event, int x, int y, qoCtrl* control, int row,
                                      int type, bool changed) {
  if (!event || row < 0 || row >= rows.count()) return false;
  // Handled before the setting is looked up, so a row whose record has no setting can still be
  // dragged. The mouse is captured only after the drag has been accepted.
  if (type == 1) {
    if (!beginRowDrag(row)) return false;
    event->captureMouse();
    return true;
  }
  qocPartSound* setting = instCellsSettingOf(rows, row);
  if (!setting) return false;
  bool twice = event->doubleClick;
  int kind = cellKind(type);
  switch (type) {
    case 6: return twice && openValueEdit(event, row, type, control, kEditName);
    case 7: return twice && openValueEdit(event, row, type, control, kEditPitch);
    case 17: return twice && openValueEdit(event, row, type, control, kEditProgram);
    case 18: return twice && openValueEdit(event, row, type, control, kEditBankMsb);
    case 19: return twice && openValueEdit(event, row, type, control, kEditBankLsb);
    case 14:
    case 15: return twice && changeModuleAndChannel(row);
    case 16: return twice && changeInstrument(row);
    case 46: return !changed && openChannelParameters(row);
    case 21: {
      qowSkinDropField* box = dynamic_cast<qowSkinDropField*>(control);
      // The drop zone opens the list only on a row already selected, which matters because the
      // later choice is applied to currentRow. Everywhere else in the box a double click opens the
      // full instrument choice.
      if (box && box->dropZoneHit(x, y) && !changed) return openInstrumentList(event, row, control);
      return twice && changeInstrument(row);
    }
    case 22: {
      qowSkinDropField* box = dynamic_cast<qowSkinDropField*>(control);
      // There is no double-click fallback here: outside the drop zone a press on the variation box
      // does nothing.
      return box && box->dropZoneHit(x, y) && !changed && openVariationList(event, row, control);
    }
    case 23:
      if (!twice) return false;
      // A setting with drum keys picks from their list; one without is asked for a note on the
      // keyboard.
      return drumKeyList(row) ? changeKeyFromList(row) : selectKeyNumber(row);
    case 24: return twice && changeKeyFromList(row);
    // Holding Ctrl asks for the low audition note, which previewKey ignores when the setting has a
    // KEY.
    case 20: return beginCellDrag(event, row, type, (event->modifiers & qoCtrlEvent::kCtrl) != 0);
    default: break;
  }
  // A lamp toggles without marking the document: it is a listening switch.
  if (kind == 2 || kind == 3 || (kind == 9 && !changed)) {
    // The current value is read and inverted, so any nonzero value turns to 0. Only this cell is
    // redrawn, since valueChanged is not called.
    setValue(row, type, value(row, type) != 0 ? 0 : 1);
    redrawCell(row, type);
    return true;
  }
  if (kind == 14 || kind == 15) {
    // The value text is tested before the drag, so a single press on the number moves nothing and
    // leaves the way free for the double click that opens the edit box.
    if (hitValueText(row, control, x, y)) {
      return twice && openValueEdit(event, row, type, control, kCellCommandValue);
    }
    return !changed && beginCellDrag(event, row, type, false);
  }
  return false;
}

// ---- Typed values

bool qocGuiwInstSettings::openValueEdit(qoCtrlEvent* event, int row, int type, qoCtrl* control,
                                        int command) {
  if (!event || !event->doubleClick || !control || !instCellsSettingOf(rows, row)) return false;
  // An edit still open is committed to its own setting and type before
  // this one takes their place.
  endTextEdit();
  // Both are read back by commitValueText: the setting for every command, the type only for
  // command 5493, which all knobs and faders share. The setting is kept by pointer and not by row,
  // since rows can move while the box is open.
  editedType = type;
  editedSetting = instCellsSettingOf(rows, row);
  qoRect area;
  int kind = cellKind(type);
  // Knobs and faders get the box over their number only, the other types over the whole cell. A
  // row that cannot be placed opens no box.
  bool placed = kind == 14 || kind == 15 ? instCellsValueTextRect(this, control, row, area)
                                         : instCellsPlaced(this, control, row, area);
  if (!placed) return false;
  return beginTextEdit(command, area.x, area.y, area.width, area.height, valueText(row, type),
                       qoStr("ＭＳ Ｐゴシック"), 10);
}

// Turns the box's command back into a column type; commands 5496 to 5501 each belong to one type.
// True means the command was one of these, even when the setting is gone and the text is dropped.
bool qocGuiwInstSettings::commitValueText(int command, qoStr text) {
  int type = 0;
  switch (command) {
    case kCellCommandValue: type = editedType; break;
    case kEditName: type = 6; break;
    case kEditPitch: type = 7; break;
    case kEditProgram: type = 17; break;
    case kEditBankMsb: type = 18; break;
    case kEditBankLsb: type = 19; break;
    case kEditKey: type = 23; break;
    default: return false;
  }
  // The text belongs to the setting the box was opened on, wherever its
  // row is now; a setting deleted meanwhile takes nothing.
  int row = rowOfSetting(editedSetting);
  // Cleared before the value is stored, so the pointer does not outlive this commit; the row was
  // looked up first because it depends on it.
  editedSetting = nullptr;
  if (row >= 0) setValueFromText(row, type, text);
  return true;
}

// ---- Drop lists

bool qocGuiwInstSettings::openInstrumentList(qoCtrlEvent* event, int row, qoCtrl* control) {
  qocPartSound* setting = instCellsSettingOf(rows, row);
  if (!event || !setting || !control) return false;
  dropList.choices.clear();
  qoStrList names;
  if (!setting->listPresets(names)) return false;
  for (int i = 0; i < names.count(); ++i)
    dropList.choices.add(names.get(i), instCellsNumber("%d", i + 1), 0);
  qoRect r;
  if (!instCellsPlaced(this, control, row, r)) return false;
  return dropList.openAt(this, this, kInstrumentListCommand, r);
}

// Uses the same drop list as the instruments, so opening one replaces the entries of the other.
// The entry equal to the setting's present variation is added with a mark of 1, the others with 0.
bool qocGuiwInstSettings::openVariationList(qoCtrlEvent* event, int row, qoCtrl* control) {
  qocPartSound* setting = instCellsSettingOf(rows, row);
  if (!event || !setting || !control) return false;
  dropList.choices.clear();
  qoStrList names;
  if (!setting->listVariations(names)) return false;
  qoStr current;
  setting->variationName(current);
  for (int i = 0; i < names.count(); ++i) {
    dropList.choices.add(names.get(i), names.get(i), names.get(i) == current ? 1 : 0);
  }
  qoRect r;
  if (!instCellsPlaced(this, control, row, r)) return false;
  return dropList.openAt(this, this, kVariationListCommand, r);
}

bool qocGuiwInstSettings::redrawCurrentRow() {
  if (!drawRow(currentRow, true)) return false;
  // Without a window the surface has been drawn and that counts as success; with one, a repaint
  // has to be requested as well.
  return !hwnd || requestRedraw();
}

// The choice goes to the row current when it arrives. Nothing is redrawn or marked modified when
// the setting refuses the preset.
bool qocGuiwInstSettings::applyInstrumentChoice(int position) {
  qocPartSound* setting = instCellsSettingOf(rows, currentRow);
  if (!setting || !setting->applyPreset(position - 1)) return false;
  // The redraw and the main-window side are best effort: the choice
  // itself has been made.
  redrawCurrentRow();
  instCellsRelayout();
  instCellsMarkModified();
  return true;
}

bool qocGuiwInstSettings::applyVariationChoice(int position) {
  qocPartSound* setting = instCellsSettingOf(rows, currentRow);
  // The position is used to look up the entry's text, so it must lie within the entries still held
  // from openVariationList. With 3 entries, 1 to 3 are accepted and map to indexes 0 to 2.
  if (!setting || position < 1 || position > dropList.choices.count()) return false;
  // Variations are selected by name, unlike presets, which go by number.
  if (!setting->selectVariation(dropList.choices.labelAt(position - 1))) return false;
  redrawCurrentRow();
  instCellsMarkModified();
  return true;
}

// ---- Cell controls

qoCtrl* qocGuiwInstSettings::createCell(int kind, int type, qoStr title, int x, int width,
                                        int align) {
  switch (kind) {
    case 1: return createCellRowHandle(title, x, width);
    case 2: return createCellLamp(title, x, width, false);
    case 3: return createCellLamp(title, x, width, true);
    case 4: return createCellLevel(title, x, width);
    case 5: return createCellActivity(title, x, width);
    case 6: return createCellAudition(title, x, width);
    case 7: return createCellNameBox(title, x, width, false);
    case 8: return createCellNameBox(title, x, width, true);
    case 9: return createCellAfLamp(title, x, width);
    case 10: return createCellText(title, x, width, align);
    case 11: return createCellState(title, x, width);
    case 13: return createCellValue(title, x, width, align);
    case 14: return createCellKnob(title, x, width);
    case 15: return createCellFader(title, x, width);
    case 16: return createCellButton(title, x, width);
    default: (void)type; return nullptr;
  }
}

// Every cell control draws with the list look and spans its column on a
// row; the panel places it vertically.
static qoCtrl* instCellsPrepare(qoCtrl* control, qoColorSet* look, int id, int x, int width) {
  // Accepts null so that each creator can pass a failed allocation straight through; the caller
  // then gets null although the header label has already been added.
  if (!control) return nullptr;
  control->setOwner(look);
  control->setId(id);
  // The height is the panel's row height of 28. The y of 0 is only a start, as
  // instCellsValueTextRect works from the difference to the placed row.
  control->setBounds(x, 0, width, 28);
  return control;
}

qoCtrl* qocGuiwInstSettings::createCellRowHandle(qoStr title, int x, int width) {
  addHeaderLabel(title, width);
  return instCellsPrepare(new (std::nothrow) qowSkinLetterCell(), listColours,
                             kCellCommandHandle, x, width);
}

qoCtrl* qocGuiwInstSettings::createCellLamp(qoStr title, int x, int width, bool solo) {
  addHeaderLabel(title, width);
  qowSkinStatePicture* lamp = new (std::nothrow) qowSkinStatePicture();
  // The skin's small lamp pictures, on over off.
  qocGuiSkin* skin = qocGuiSkin::instance();
  // Without a skin the lamp is still created, only with no picture assigned.
  if (lamp && skin)
    lamp->picture = skin->picture(solo ? kInstCellsSoloPicture : kInstCellsPlayPicture);
  return instCellsPrepare(lamp, listColours, kCellCommandLamp, x, width);
}

qoCtrl* qocGuiwInstSettings::createCellLevel(qoStr title, int x, int width) {
  addHeaderLabel(title, width);
  return instCellsPrepare(new (std::nothrow) qowSkinStereoMeter(), listColours, 0, x, width);
}

qoCtrl* qocGuiwInstSettings::createCellActivity(qoStr title, int x, int width) {
  addHeaderLabel(title, width);
  return instCellsPrepare(new (std::nothrow) qowSkinVerticalMeter(), listColours, 0, x, width);
}

qoCtrl* qocGuiwInstSettings::createCellAudition(qoStr title, int x, int width) {
  addHeaderLabel(title, width);
  return instCellsPrepare(new (std::nothrow) qowSkinBlankButton(), listColours,
                             kCellCommandAudition, x, width);
}

qoCtrl* qocGuiwInstSettings::createCellNameBox(qoStr title, int x, int width, bool variation) {
  addHeaderLabel(title, width);
  qowSkinDropField* box =
      variation ? new (std::nothrow) qowSkinDropField2() : new (std::nothrow) qowSkinDropField();
  return instCellsPrepare(box, listColours,
                             variation ? kCellCommandVariation : kCellCommandInstrument, x, width);
}

qoCtrl* qocGuiwInstSettings::createCellAfLamp(qoStr title, int x, int width) {
  addHeaderLabel(title, width);
  return instCellsPrepare(new (std::nothrow) qowSkinLampButton(), listColours, kCellCommandLamp,
                             x, width);
}

qoCtrl* qocGuiwInstSettings::createCellText(qoStr title, int x, int width, int align) {
  addHeaderLabel(title, width);
  qoCtrl* text = instCellsPrepare(new (std::nothrow) qoCtrlType1(), listColours,
                                     kCellCommandValue, x, width);
  // Text and value cells are the only ones that take the table's alignment, so it is set here and
  // not in instCellsPrepare.
  if (text) text->setAlignment(align);
  return text;
}

qoCtrl* qocGuiwInstSettings::createCellState(qoStr title, int x, int width) {
  addHeaderLabel(title, width);
  qoCtrlType2* state = new (std::nothrow) qoCtrlType2();
  // The label shows its own heading in every row, such as "FX"; bindCell only switches its state
  // on or off.
  if (state) state->setText(title);
  return instCellsPrepare(state, listColours, kCellCommandValue, x, width);
}

qoCtrl* qocGuiwInstSettings::createCellValue(qoStr title, int x, int width, int align) {
  addHeaderLabel(title, width);
  qoCtrl* field = instCellsPrepare(new (std::nothrow) qoCtrlType20(), listColours,
                                      kCellCommandValue, x, width);
  if (field) field->setAlignment(align);
  return field;
}

qoCtrl* qocGuiwInstSettings::createCellKnob(qoStr title, int x, int width) {
  addHeaderLabel(title, width);
  return instCellsPrepare(new (std::nothrow) qowSkinSmallKnob(), listColours, kCellCommandValue,
                             x, width);
}

qoCtrl* qocGuiwInstSettings::createCellFader(qoStr title, int x, int width) {
  addHeaderLabel(title, width);
  // The fader is 8 pixels narrower than its column, so a width of 180 gives a control of 172,
  // while the header label keeps the full width.
  return instCellsPrepare(new (std::nothrow) qowSkinFader(), listColours, kCellCommandValue, x,
                             width - 8);
}

qoCtrl* qocGuiwInstSettings::createCellButton(qoStr title, int x, int width) {
  // The button carries the heading; its header label stays empty.
  addHeaderLabel(qoStr(""), width);
  qoCtrlType3* button = new (std::nothrow) qoCtrlType3();
  if (button) button->attachWithText(listColours, title);
  qoCtrl* done = instCellsPrepare(button, listColours, kCellCommandButton, x, width - 4);
  // Set a second time because instCellsPrepare gives every control the full 28 pixel height and
  // this one is 22. A column width of 50 makes a button 46 wide.
  if (done) done->setBounds(x, 0, width - 4, 22);
  return done;
}

// ---- The grid's trackers

int qocGuiwInstSettings::cellValue(int row, int type) { return value(row, type); }

bool qocGuiwInstSettings::setCellValue(int row, int type, int v) { return setValue(row, type, v); }

// The output is reset before the checks, so after a false result it holds default values and
// nothing from an earlier cell. Types without a value code, such as 6 or 17, answer false although
// they can be typed into.
bool qocGuiwInstSettings::cellGeometry(int row, int type, qocInstCellGeometry* out) {
  if (!out) return false;
  *out = qocInstCellGeometry();
  if (!parameterCode(type) || !instCellsSettingOf(rows, row)) return false;
  out->minimum = minValue(type);
  out->maximum = maxValue(type);
  // The fader's track, as the fader control lays it out in its column.
  qowSkinFader* fader =
      dynamic_cast<qowSkinFader*>((isValidType(type) ? cellTable[type] : nullptr));
  if (fader && cellKind(type) == 15) {
    // The track ends are computed by the control's layout, so it runs first to have them match the
    // present bounds. Only the x positions are passed on, since the slider tracker starts from the
    // pointer's x.
    fader->onLayout();
    out->sliderStart = fader->trackStart.x;
    out->sliderEnd = fader->trackEnd.x;
  }
  return true;
}

int qocGuiwInstSettings::dragKind(int type) {
  int kind = cellKind(type);
  if (kind == 15) return kCellSlider;
  if (kind == 14) return kCellVertical;
  if (kind == 6) return kCellPreview;
  return kCellNone;
}

// A KEY wins over the low flag: a setting fixed to 36 gives 36 with or without Ctrl, and one
// without KEY gives 45 or 69.
int qocGuiwInstSettings::previewKey(int row, bool low) {
  qocPartSound* setting = instCellsSettingOf(rows, row);
  if (setting && setting->hasFixedKey()) return setting->fixedKeyOr69();
  return low ? 45 : 69;
}

bool qocGuiwInstSettings::beginCellDrag(qoCtrlEvent* event, int row, int type, bool low) {
  if (!event) return false;
  // Comes before anything else, so the previous tracker is ended and deleted even when the new one
  // then fails. Otherwise the pointer below would be overwritten and the old tracker lost.
  endCellDrag();
  int kind = dragKind(type);
  if (kind == kCellSlider) {
    qocInstCellGeometry cell;
    if (!cellGeometry(row, type, &cell)) return false;
    qocGridDragSlider* slider = new (std::nothrow) qocGridDragSlider();
    if (!slider) return false;
    // Ownership passes to cellDrag before setup runs, here and in the two branches below. A
    // tracker whose setup answers false is thus still held and is deleted by the next endCellDrag.
    cellDrag = slider;
    slider->setup(event, this, kNotifyId, row, type, cell, event->x);
    return true;
  }
  if (kind == kCellVertical) {
    // Checked here because this branch does not go through cellGeometry, which makes the same
    // check for the slider.
    if (!instCellsSettingOf(rows, row)) return false;
    qocGridDragVertical* vertical = new (std::nothrow) qocGridDragVertical();
    if (!vertical) return false;
    cellDrag = vertical;
    return vertical->setup(event, this, kNotifyId, row, type, 1.0, event->y);
  }
  if (kind == kCellPreview) {
    if (row < 0 || row >= rows.count()) return false;
    qocGridNotePreview* preview = new (std::nothrow) qocGridNotePreview();
    if (!preview) return false;
    cellDrag = preview;
    return preview->setup(event, this, kNotifyId, row, type, rows.get(row)->setting,
                          previewKey(row, low), 1.0);
  }
  return false;
}

// Passes no position on: the tracker was given the event and panel at setup and finds the
// pointer's movement itself.
int qocGuiwInstSettings::moveCellDrag() {
  if (!cellDrag) return 0;
  cellDrag->move();
  return 1;
}

bool qocGuiwInstSettings::endCellDrag() {
  if (!cellDrag) return false;
  qoDragOp* drag = cellDrag;
  // The member is cleared before end is called, so a call back into endCellDrag or moveCellDrag
  // from there finds no tracker and cannot delete it twice. The local pointer keeps it alive until
  // end has returned.
  cellDrag = nullptr;
  drag->end();
  delete drag;
  return true;
}

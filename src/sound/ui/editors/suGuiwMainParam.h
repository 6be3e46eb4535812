#pragma once
// The window "AUDIO CH" of one audio channel of the workstation: a channel
// strip over the channel's player (suVqsInst). Its header row holds the CH
// button (showing the opener's caption), the gain knob, the instrument
// field, "選択" (only when the opener allows choosing an instrument), pan,
// volume and the four sends; its page shows the remaining performance
// parameters in rows that wrap at the page's width; a keyboard along the
// bottom plays the player. Pressing the instrument field (with the chooser
// flag) drops down the workstation's open instruments, and the chosen one
// is loaded into the player; "選択" asks the workstation's instrument list
// to choose this channel's instrument.
//
// The window set of main-parameter windows attaches the window to a
// channel and opens it. When its window is destroyed a main-parameter set
// that holds it (setWindowSet) keeps it for reuse; otherwise it asks the
// set to detach it and deletes itself. Workstation and player are not owned; the player must outlive the
// attachment. Interface thread only.

#include <windows.h>

#include <memory>
#include <vector>

#include "guiWinTool.h"
#include "qoBitmap.h"
#include "qoCtrlType16.h"
#include "qoRect.h"
#include "qoStr.h"
#include "qoWinDropList.h"
#include "suGuiwModelGrid.h"
#include "suValueNames.h"

class qoColorSet;
class qoCtrlType1;
class qoCtrlType3;
class qowSkinButton;
class suGuiwInstField;
class suGuiwParamCtrl;
class suGuiwWinSet;
class suInstFile;
class suVqsInst;
class suWs;

class suGuiwMainParam : public guiWinTool {
public:
  // Command numbers.
  static constexpr int kNamedValueChosen = 1652;
  static constexpr int kInstrumentChosen = 1653;
  static constexpr int kMainPage = 1654;
  static constexpr int kChannelButton = 1656;
  static constexpr int kInstrumentField = 1657;
  static constexpr int kChooseButton = 1658;
  static constexpr int kParamControl = 1659;
  static constexpr int kDefaultWidth = 980;
  // The style keeps no instrument-field width of its own: the header's,
  // chosen so that the whole header fits the default width.
  static constexpr int kFieldWidth = 150;
  static constexpr int kHeaderLabelHeight = 20;
  static constexpr int kHeaderBand = 40;
  static constexpr int kSpacerWidth = 10;

  // One entry of the page: a control, a line break or a spacer.
  struct pageEntry {
    enum { control = 0, lineBreak = 1, spacer = 2 };
    int type;
    int width;  // of a spacer
    std::unique_ptr<suGuiwParamCtrl> ctrl;
  };

  // The skin's dark style (a plain one without a skin); deletes itself
  // after its window is destroyed; WS_EX_TOOLWINDOW.
  suGuiwMainParam();
  // Leaves the set that holds it.
  ~suGuiwMainParam() override;

  // ---- Attaching and names
  // Workstation, channel and chooser flag stored; names set; the keyboard
  // bound to the player (the workstation as its owner value); the header
  // and the page bar built and the main page selected with force. True.
  virtual bool attach(suWs* ws, suVqsInst* channel, const qoStr& name, const qoStr& caption, bool chooser);
  // The channel's name and the caption; the CH button shows the caption;
  // title "AUDIO CH", with " - " and the name when it is not empty. True.
  virtual bool setNames(const qoStr& name, const qoStr& caption);
  suVqsInst* channel() const { return m_channel; }
  suWs* workstation() const { return m_ws; }
  bool chooser() const { return m_chooser; }
  const qoStr& channelName() const { return m_name; }
  const qoStr& caption() const { return m_caption; }

  // ---- The set that holds the window (kept by that set)
  virtual bool setWindowSet(suGuiwWinSet* set);
  suGuiwWinSet* windowSet() const { return m_set; }

  // ---- Pages
  // The page bar's one item, "ﾒｲﾝﾊﾟﾗﾒｰﾀ".
  virtual bool buildPageBar();
  // Forced or another page than the bar's current one: the bar checks it
  // and the main page is built. True.
  virtual bool selectPage(int page, bool force);
  // selectPage without force, then the window takes its default size.
  virtual bool selectPageAndFit(int page);
  virtual int currentPage();
  // Every page entry deleted.
  virtual bool clearPage();
  virtual bool buildMainPage();
  // Places the page's controls from (x, y) in rows of width w (placing
  // them only with place); answers where the page ends.
  virtual int layoutPage(int x, int y, int w, bool place);
  // 0 without page entries, else the page's height for the width.
  virtual int pageHeight(int w);

  // ---- The header
  // Every label and header control deleted, then built again.
  virtual bool buildHeader();
  virtual bool clearLists();
  virtual qoCtrl* findHeaderControl(int id);

  // ---- The instrument choice
  // With a channel: the workstation's open instruments (the channel's
  // marked) drop down under the instrument field with 1653. False without
  // one or for an empty list.
  virtual bool openInstrumentChoice();
  // Entry n of the list: the document it showed (none for "OFF") is
  // loaded into the player, then the score is told. False for an entry the
  // list does not hold or a document that is no longer open.
  virtual bool instrumentChosen(int entry);
  // Entry n of the named-value list: the remembered control takes its
  // value and applies it.
  virtual bool applyNamedValue(int entry);

  // ---- Redrawing (qoWin's redraw)
  // Only for the value 2.
  virtual bool redrawOnRequest(int value);

  // ---- The tool window's
  bool preferredSize(int& width, int& height) override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  // The wheel goes to the page bar.
  int controlsWheel(int steps) override;
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // Leaves the set that holds it.
  bool onDestroying() override;

  // ---- Parts, for the window set and the tests
  qoCtrlType16& pageBar() { return m_pageBar; }
  suGuiwModelGrid& keyboard() { return m_keyboard; }
  qoWinDropList& choiceList() { return m_choices; }
  int headerCount() const { return (int)m_header.size(); }
  qoCtrl* headerControl(int i) const;
  qoCtrlType1* headerLabel(int i) const;
  std::vector<pageEntry>& pageEntries() { return m_page; }
  suGuiwParamCtrl* pageControl(int number) const;
  suGuiwInstField* instrumentField() const { return m_field; }
  qowSkinButton* channelButton() const { return m_chButton; }
  suGuiwParamCtrl* rememberedControl() const { return m_remembered; }
  const qoRect& barRegion() const { return m_bar; }
  const qoRect& frameRegion() const { return m_frame; }
  const qoRect& pageRegion() const { return m_pageRegion; }
  int gap() const;
  int barHeight() const;

private:
  bool fail(int line) const;
  // Label and control of the header, both owned.
  bool addHeader(const qoStr& label, int labelWidth, qoCtrl* control);
  bool addHeaderParam(const qoStr& label, int number, int kind);
  bool addPageParam(int number);
  bool addLineBreak();
  bool addSpacer();
  // The header control's height in its 40-pixel band by id.
  static int headerControlHeight(int id);
  int pressHeader(qoCtrlEvent* event, qoCtrl* control);
  int pressPage(qoCtrlEvent* event, suGuiwParamCtrl* control);

  qoCtrlType16 m_pageBar;
  qoRect m_bar;
  qoRect m_frame;
  qoRect m_pageRegion;
  suGuiwModelGrid m_keyboard;
  std::vector<std::unique_ptr<qoCtrlType1>> m_labels;  // one per header control
  std::vector<std::unique_ptr<qoCtrl>> m_header;
  std::vector<pageEntry> m_page;
  suValueNames m_names;
  qoBitmap m_measure;
  qoStr m_name;
  qoStr m_caption;
  qoWinDropList m_choices;
  suWs* m_ws;              // not owned
  suVqsInst* m_channel;    // not owned
  bool m_chooser;
  int m_keyboardHeight;
  qowSkinButton* m_chButton;           // in m_header, or none
  suGuiwInstField* m_field;            // in m_header, or none
  suGuiwParamCtrl* m_remembered;       // in m_page while the list is open
  // The documents of the instrument choice's entries as it opened (null
  // for "OFF"): the open list may lose one while the choice is open.
  std::vector<suInstFile*> m_offered;
  suGuiwWinSet* m_set;                 // the set that holds the window, or null
};

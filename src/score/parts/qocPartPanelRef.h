#pragma once
// The panel a part keeps: made through the installed panel maker when it is
// first opened, and owned here. Until then (and without a maker) binding
// only records the part, the panel counts as closed and a refresh has
// nothing to redraw.

class qoWin;
class qocPart;
class qocPartPanel;

class qocPartPanelRef {
public:
  // partKind: 2 normal, 3 drum (what the maker is asked for).
  explicit qocPartPanelRef(int partKind);
  qocPartPanelRef(const qocPartPanelRef&) = delete;
  qocPartPanelRef& operator=(const qocPartPanelRef&) = delete;
  ~qocPartPanelRef();

  // True.
  bool bindPart(qocPart* part);
  // Makes the panel when there is none yet; false without an owner, without
  // a maker or when the window cannot be made.
  bool openUnder(qoWin* owner);
  bool isOpen() const;
  // True.
  bool refreshPanel();
  bool padsShown() const;

  qocPart* part;  // not owned

private:
  int m_kind;
  qocPartPanel* m_panel;  // owned; none until first opened
};

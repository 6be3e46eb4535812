#pragma once
// A page of the uninstaller's wizard (class "qowPage"): the area between
// header and footer, drawn as the footer. leave is asked when Next is
// pressed; false keeps the page.

#include "qoWin.h"

class qoaUninstall;

class qowPage : public qoWin {
public:
  qowPage();
  ~qowPage() override;
  bool onDraw(qoDrawView& view) override;
  // True.
  virtual bool leave();

  qoaUninstall* job;  // not owned
};

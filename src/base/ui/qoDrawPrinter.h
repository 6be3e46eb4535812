#pragma once

#include "qoDraw.h"

struct tagPDA;

// The print dialog behind qoDrawPrinter::choosePrinter: PrintDlgA unless a
// test has installed its own answerer, which gets the filled PRINTDLGA,
// stores a device context in hDC (a memory DC or an enhanced metafile DC
// stands in for the printer) and answers nonzero for confirmed.
typedef int (*qoPrintDialogFn)(tagPDA* dialog);

// Makes fn the print dialog (null restores PrintDlgA); answers the one
// installed before, so a test can put it back.
qoPrintDialogFn qoPrintDialogInstall(qoPrintDialogFn fn);
// Shows the print dialog (the installed one, else PrintDlgA); true when
// it was confirmed. Every caller of the print dialog goes through here.
bool qoPrintDialogRun(tagPDA* dialog);

// The drawing interface over a printer page. Measures are device dots.
// Calling order: choosePrinter, optionally setPaperSize and setMargins,
// startDoc, then per page startPage, drawing, endPage; finally endDoc.
// The order is not checked; StartDoc, StartPage and EndPage answers are
// examined (a refused page answers false, logged). Every
// document and page call is bracketed by trace lines, so that printing
// problems can be followed in the trace log. The device context is owned.
// Interface thread only.
class qoDrawPrinter : public qoDraw {
public:
  qoDrawPrinter();
  // Deletes the device context; an open document is not ended.
  ~qoDrawPrinter() override;

  // Deletes the device context, then releases the font and forgets it.
  bool detach() override;
  // Margins from the paper edges, in dots: the margin origin is the inner
  // area's top left in printable-area coordinates.
  bool setMargins(int left, int right, int top, int bottom) override;
  // The previous font is released before the new one is made.
  bool setFont(const qoFontSpec* spec) override;
  bool setFontFace(qoStr face, int points, char bold, char italic, char japanese) override;
  // 96 whatever the printer's resolution: point sizes come out as on the
  // screen; a caller wanting true size scales by resolution / 96 itself.
  int pixelsPerInch() override;

  // Both handles are the caller's global-memory printer settings (DEVMODE,
  // DEVNAMES), which the dialog updates. False on cancel, no printer taken.
  // The dialog may free either block and answer a new one: whatever the
  // answer, the caller takes dialogSettings and dialogNames back as its own
  // (null when the dialog did not run) before it reads the settings.
  virtual bool choosePrinter(HWND owner, HGLOBAL settings, HGLOBAL names);
  HGLOBAL dialogSettings() const { return dialogSettings_; }
  HGLOBAL dialogNames() const { return dialogNames_; }
  virtual bool setPaperSize(int width, int height);
  // An empty title names the job "新規".
  virtual bool startDoc(qoStr title);
  virtual bool endDoc();
  virtual bool startPage();
  virtual bool endPage();
  // A test page: the inner area, a one-inch inset, a 3.5-inch and a
  // one-centimetre square, with the device's current pen and brush.
  virtual bool drawCalibration();

  const qoSize& resolution() const { return resolution_; }
  const qoSize& paperSize() const { return paperSize_; }
  const qoPoint& physicalOffset() const { return physicalOffset_; }
  int job() const { return job_; }

protected:
  qoSize resolution_;  // dots per inch, x and y
  qoSize paperSize_;   // whole sheet, in dots
  qoPoint physicalOffset_;  // sheet corner to printable area, in dots
  int job_;             // StartDoc's answer; 0 when no document is open
  HGLOBAL dialogSettings_;  // the print dialog's answered blocks, not owned
  HGLOBAL dialogNames_;
};

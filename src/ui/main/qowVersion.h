#pragma once
// The about window "バージョン情報": a small captioned top-level window that
// shows the logo "logo-qomva.bmp" of the image folder, the product name and
// version and, as the product information asks, its second notice line
// and the program's folders (the user-folder flag: the user and sound
// environment folders; the start-folder flag: the program folder). Its
// size follows the same information and is fixed at construction, where
// it is also centred on the desktop. The main window keeps one object for
// its whole life and creates its window on demand; closing destroys the
// window. A missing logo is shown as install error 16 and leaves its area
// empty. Failures log one line with the tag "qowVersion". Interface thread
// only.

#include "qoBitmap.h"
#include "qoWin.h"

class qowVersion : public qoWin {
public:
  enum { kWidth = 520 };

  qowVersion();
  // Destroys a window still open: the object never outlives it.
  ~qowVersion() override;
  // The base's creation, then the logo is loaded.
  bool onCreate() override;
  // Lets the logo go, then the base's destruction.
  bool onDestroy() override;
  // White, the logo at the top right, the texts below it.
  bool onDraw(qoDrawView& view) override;
  // Any movement redraws the window. True.
  bool onMouseMove(int x, int y, int modifiers) override;

  // The client height for the product information's notice and flags:
  // 130, plus 20 for a notice line, 10 when either flag is set, 40 for
  // the user-folder flag and 20 for the start-folder flag.
  static int clientHeight(bool hasNotice, bool userFolders, bool startFolder);

  qoBitmap logo;     // the loaded picture; no surface when missing
  bool logoLoaded;   // logo holds the picture
};

#pragma once
// What the audio instrument editor's simple list tool windows share: the
// look and icon they open with, their fixed title, the stored workstation,
// the current row and the painting of one name per row. A subclass binds
// its own list and answers its rows. Interface thread only.

#include "guiWinTool.h"

class qoStr;
class suWs;

class suGuiwNameList : public guiWinTool {
public:
  ~suGuiwNameList() override;

  bool drawContent(qoDraw& draw) override;

  // Stored (not owned). True.
  virtual bool setWorkstation(suWs* station);
  // The window's fixed title, shown when it exists. True.
  virtual bool updateTitle();

  suWs* workstation = nullptr;
  int currentIndex = -1;  // the current row; -1: none

protected:
  // windowClass and listTitle are kept, not copied; column: a row's width.
  suGuiwNameList(const char* windowClass, const char* listTitle, int column);

  // The rows of the bound list (0 without one) and the name shown in a row.
  virtual int rowCount() const = 0;
  virtual qoStr rowName(int row) const = 0;

private:
  const char* m_listTitle;
  int m_column;
};

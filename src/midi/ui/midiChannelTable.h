#pragma once
// The channel table of a module panel: every channel of every port of the
// module as one row, the definition's channel strip cells as columns. One
// control per column is bound to each row's channel in turn and drawn
// into an off-screen row image, so one changed cell redraws alone. The
// rows are the module's channel objects (not owned): the owner rebuilds
// the table (build) whenever the module's port list changes, and a row
// list left by a module that changed since the last build is never drawn.
// The row image is drawn under the table's own lock. Interface thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "qoBitmap.h"
#include "qoCtrl.h"
#include "qoDragList.h"
#include "qoLock.h"
#include "qoScrollBar.h"

class mdefLayoutEntry;
class midiModule;
class midiModuleChannel;
class qoCtrlType1;

class midiChannelTable : public qoCtrl {
public:
  // Column control identifiers; table commands arrive with these.
  static constexpr int kButtonId = 611;
  static constexpr int kProgramId = 612;
  static constexpr int kValueId = 614;
  static constexpr int kDetailId = 615;
  // Notification code of a row selection (lParam = row).
  static constexpr int kSelectCode = 8;
  // High words of the value control's commands.
  static constexpr int kCellChanged = 14;
  static constexpr int kDragEnded = 15;

  // Metrics from the owner colour set once it is set (setOwner).
  midiChannelTable();
  ~midiChannelTable() override;

  bool setOwner(qoColorSet* owner) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // The resize layout (layoutColumns).
  bool onLayout() override;
  // Scrolls by rows (position += rows x row height).
  int scrollTo(int rows) override;
  // A command the host window received: source = its low word (the
  // identifier), command = its lParam (channel key or cell), code = its
  // high word. True when handled.
  bool onCommand(int source, unsigned command, int code) override;
  bool draw(qoDraw* target, int originX, int originY) override;

  virtual bool bodyArea(int& top, int& height);
  // -1 above the body, 1 at or below its bottom, 0 visible.
  virtual int rowGeometry(int& y, int& height, int row);
  virtual int rowAt(int y);
  virtual bool selectAndNotify(qoCtrlEvent* event, int row);
  // Rows, columns and scroll range from the module; a null module empties
  // the table (false).
  virtual bool build(midiModule* module);
  virtual int rowCount();
  virtual midiModuleChannel* channelAt(int row);
  // Redraws the previous and the new row; false when unchanged.
  virtual bool selectRow(int row);
  virtual bool clearSelection();
  virtual bool updateScrollRange();
  virtual bool updateScrollPage();
  virtual bool showSelected();
  virtual bool clearColumns();
  virtual qoCtrl* columnAt(int index);
  virtual qoCtrlType1* addHeader(qoStr text, int width);
  virtual bool addButtonColumn(const mdefLayoutEntry& entry);
  virtual bool addProgramColumn(const mdefLayoutEntry& entry, midiModule* module);
  virtual bool addValueColumn(const mdefLayoutEntry& entry, qoDragList* drags);
  virtual bool addDetailColumn();
  virtual bool addHeading(int id, qoStr text, int width);
  virtual int columnIndexOf(int id);
  virtual bool placeControl(int& y, int& height, int rowY, int rowHeight, int id);
  // In row image coordinates; false outside the rows or columns.
  virtual bool cellRect(qoRect& out, int row, int column);
  virtual bool bindControl(qoCtrl* control, int row, int column, midiModuleChannel* channel);
  // x, y relative to the table body's row image.
  virtual int pressControl(qoCtrlEvent* event, int x, int y, qoCtrl* control, int row, int column);
  virtual int parameterIndex(int column);
  virtual bool buildParameterMap();
  virtual bool findButtonColumn();
  virtual bool refreshButton(midiModuleChannel* channel);
  virtual bool visibleRows(int& first, int& last);
  virtual bool drawRow(int row, bool highlight);
  virtual bool redrawCell(int row, int column);
  virtual bool redrawCellById(int id, int row);
  virtual bool markForRedraw();
  virtual bool drawTable(qoDraw* target);

  // The module has changed its ports since the last build (its rows may
  // be gone): nothing is drawn, bound or pressed until the table is built
  // again, which the next draw, press or move does by itself.
  bool isStale() const;
  // The module is about to change its ports: the rows, the bindings of the
  // column controls and any drag let go of its channels now.
  virtual bool forgetRows();

  qoLock lock;
  int32_t margin = 4;
  int32_t headerHeight = 20;
  int32_t detailButtonHeight = 24;
  int32_t faderWidth = 180;
  int32_t knobWidth = 80;
  int32_t valueHeight = 40;
  int32_t rowHeight = 44;
  int32_t programHeight = 30;
  int32_t otherHeight = 40;
  int32_t detailWidth = 0;
  std::vector<std::unique_ptr<qoCtrlType1>> headers;
  std::vector<std::unique_ptr<qoCtrl>> columns;
  qoDragList drags;
  qoScrollBar scroll;
  int32_t scrollBarWidth = 16;
  bool redrawAll = true;
  qoBitmap surface;
  qoBitmap rowImage;
  int32_t imageWidth = 0;
  int32_t imageHeight = 0;
  bool imageCreated = false;
  midiModule* module = nullptr;  // not owned
  std::vector<midiModuleChannel*> rows;  // not owned
  std::vector<int32_t> parameterMap;
  int32_t buttonColumn = -1;
  int32_t selected = -1;
  // The module's port-list generation the rows were built from.
  uint32_t builtGeneration = 0;
  bool scrollDragging = false;
  // Left edge and width of every column, relative to the table.
  std::vector<int32_t> columnX;
  std::vector<int32_t> columnWidth;
  // The cell a value drag follows: its control stays bound to that row.
  int32_t dragRow = -1;
  int32_t dragColumn = -1;

private:
  bool ensureFresh();
  bool bindCell(int row, int column);
  bool restoreDragBinding();
  qoColorSet* colours();
};

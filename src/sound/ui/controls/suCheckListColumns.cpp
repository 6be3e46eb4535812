/*
 * Builds the three columns of a reorderable on/off list from one table. The column id picks the
 * control handed to the list for that column, and the check column gets its cell size by the same
 * id. The layout runs last, once widths, alignments and cell size are set.
 */
#include "suCheckListColumns.h"

#include <new>

#include "qoCtrlListView.h"
#include "qoCtrlType1.h"
#include "qoCtrlType26.h"
#include "qoCtrlType29.h"
#include "qoTrace.h"

bool buildCheckListColumns(qoCtrlListView& list, const char* nameTitle, int nameWidth,
                           const char* tag) {
  constexpr int kHandle = 1, kName = 2, kCheck = 3;
  struct Column {
    int id;
    const char* title;
    int width;
    int alignment;
  };
  const Column columns[] = {{kHandle, "", 20, 4}, {kName, nameTitle, nameWidth, 1},
                            {kCheck, "有効", 50, 4}};
  if (list.columns.count() > 0) list.clear();
  for (const Column& column : columns) {
    qoCtrl* element = nullptr;
    if (column.id == kHandle)
      element = new (std::nothrow) qoCtrlType29();
    else if (column.id == kName)
      element = new (std::nothrow) qoCtrlType1();
    else
      element = new (std::nothrow) qoCtrlType26();
    // A failure here or in addColumn leaves the list with the columns added so far; nothing is
    // rolled back.
    if (!element) {
      traceLog("E:%s:%d\n", tag, __LINE__);
      return false;
    }
    // addColumn hands the element to its record even when it fails.
    if (!list.addColumn(column.id, column.title, column.width, element)) {
      traceLog("E:%s:%d\n", tag, __LINE__);
      return false;
    }
    list.setColumnAlignment(column.id, column.alignment);
  }
  list.setColumnCellSize(kCheck, 24, 20);
  return list.layoutColumns();
}

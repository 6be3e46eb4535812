#pragma once
// What the environment tool shares for its lifetime: the look of its drawn
// controls, the environment list, the chosen start-up folder and the check
// mark picture the check boxes draw.

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoStr.h"
#include "qosEnvList.h"

class qosEnvToolData {
public:
  qosEnvToolData();
  qosEnvToolData(const qosEnvToolData&) = delete;
  qosEnvToolData& operator=(const qosEnvToolData&) = delete;
  virtual ~qosEnvToolData();
  // Loads folder + "\system\image\ctr-table-chk.bmp" (3 when it cannot),
  // gives it to the colour set as its check mark, loads the list and reads
  // the start-up folder; 0.
  virtual int load(qoStr programFolder);

  qoColorSet colours;
  qosEnvList environments;
  qoStr startFolder;
  qoBitmap checkImage;
};

#include "qosEnvToolData.h"

#include "qoTrace.h"
#include "qoUserPath.h"

static const char* const kToolDataTag = "qosEnvToolData";
static const char* const kDataProduct = "Tarnwick Melvora";
// Number of the check-mark picture in the colour set's image table.
static const int kCheckMarkImage = 13;

qosEnvToolData::qosEnvToolData() {}

qosEnvToolData::~qosEnvToolData() {
  // The colour set only points at the picture.
  colours.resources[kCheckMarkImage] = nullptr;
}

int qosEnvToolData::load(qoStr programFolder) {
  if (!checkImage.loadFile(programFolder + "\\system\\image" + "\\ctr-table-chk.bmp")) {
    traceLog("E:%s:%d\n", kToolDataTag, __LINE__);
    return 3;
  }
  colours.resetColours();
  colours.resources[kCheckMarkImage] = &checkImage;
  environments.load();
  startFolder = readUserPath(kDataProduct);
  return 0;
}

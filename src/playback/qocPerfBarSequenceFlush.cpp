#include "qocPerfBarSequence.h"

bool qocPerfBarSequence::flushPosition(qocPartPerformer*, qocPerfInterpret*, unsigned char, qocPartBar*, int,
                                       int, int, int&, int&, int&, unsigned char) {
  return true;
}

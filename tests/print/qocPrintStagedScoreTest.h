#pragma once
// The print service over a score built in the test, with the installed
// print font (QO_STAGE_DIR) and the rhythm services the layout reads;
// skipped without a stage. A test that needs its own service (one that
// makes a stand-in printer) names it as the parameter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../score/model/qocScoreTestEnv.h"
#include "qocPrintMain.h"
#include "qocRhythmTools.h"
#include "qocSigUnitList.h"

template <class Service>
class qocPrintStagedScoreTestOf : public qocScoreTestEnv {
protected:
  void SetUp() override {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(qocSigUnitList::createGlobal());
    qocSigUnitList::instance()->loadDefaults();
    ASSERT_TRUE(qocRhythmTools::createGlobal());
    qocRhythmTools::instance()->resetDefaultSignature();
    service.fontList.loadFolder(qoStr((std::string(stage) + "\\system\\fonts").c_str()));
    ASSERT_NE(service.fontList.findByName("default"), nullptr);
  }
  void TearDown() override {
    if (!getenv("QO_STAGE_DIR")) return;
    qocRhythmTools::destroyGlobal();
    qocSigUnitList::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }

  Service service;
};

using qocPrintStagedScoreTest = qocPrintStagedScoreTestOf<qocPrintMain>;

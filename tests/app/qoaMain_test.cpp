#include <gtest/gtest.h>

#include "qoaMain.h"
#include "qocScore.h"

namespace {

class qoaMainTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    app = qoaMain::instance();
  }
  void TearDown() override {
    qoaMain::destroyGlobal();
    qocScore::destroyGlobal();
  }
  qoaMain* app = nullptr;
};

TEST_F(qoaMainTest, SerialsCountFromOne) {
  EXPECT_EQ(app->nextItemSerial(), 1);
  EXPECT_EQ(app->nextItemSerial(), 2);
  EXPECT_EQ(app->nextPositionSerial(), 1);
}

TEST_F(qoaMainTest, SavedPathBecomesTheDocumentsAndEntersTheHistory) {
  qocScore::instance()->modified = 1;
  app->setDocumentTitle("D:\\a\\b.qom", true);
  EXPECT_EQ(qocScore::instance()->filePath, "D:\\a\\b.qom");
  EXPECT_EQ(qocScore::instance()->modified, 0);
  EXPECT_EQ(app->title, "Tarnwick Melvora Pro 9.77 - [b]");
  ASSERT_EQ(app->fileHist.count(), 1);
  EXPECT_EQ(app->fileHist.entry(0), "D:\\a\\b.qom");
}

TEST_F(qoaMainTest, ModifiedNewDocumentTitle) {
  app->setDocumentTitle("", false);
  EXPECT_EQ(app->fileHist.count(), 0);
  app->setModified(true);
  EXPECT_EQ(app->title, "Tarnwick Melvora Pro 9.77 - [新規] *");
  app->title = "untouched";
  app->setModified(true);
  EXPECT_EQ(app->title, "untouched");
  app->setModified(false);
  EXPECT_EQ(qocScore::instance()->modified, 0);
  EXPECT_EQ(app->title, "Tarnwick Melvora Pro 9.77 - [新規]");
}

TEST_F(qoaMainTest, MetersResumeAfterAPartChange) {
  EXPECT_TRUE(app->meterDecaySuspended);
  app->resumeMeters();
  EXPECT_FALSE(app->meterDecaySuspended);
  app->suspendMeters();
  EXPECT_TRUE(app->meterDecaySuspended);
}

}  // namespace

#include <gtest/gtest.h>

#include "midiModule.h"
#include "midiModuleWindows.h"
#include "midiUiWindows.h"

#include "../score/model/qocScoreFileTestEnv.h"
#include "qoErrorNumber.h"
#include "qoMessageBox.h"
#include "qocProductTexts.h"
#include "qoBitmap.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qowList.h"
#include "qowMain.h"
#include "qowMonitor.h"
#include "qoDrawView.h"
#include "qocPartConductor.h"
#include "qocPartNormal.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocGuiwDrumList.h"
#include "qocGuiwVarList.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartPanel.h"
#include "qocPartSettings.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocInterfaceColours.h"
#include "qocScore.h"
#include "qocDrawFontBmp.h"
#include "qocPartChipSource.h"
#include "qoArea.h"
#include "suCtrlStyleSource.h"
#include "suSelectBox.h"

#include <utility>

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

// The application's skin store starts empty and loads from the image folder
// of the program folder.
TEST_F(qoaMainTest, OwnsTheInterfaceBitmapStore) {
  EXPECT_EQ(app->bitmapStore.bitmaps[0], nullptr);
  EXPECT_EQ(app->bitmapStore.extras.count(), 0);
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  ASSERT_TRUE(qoaPath::createGlobal());
  qoaPath::instance()->installFolder = stage;
  EXPECT_TRUE(app->bitmapStore.load());
  qoaPath::destroyGlobal();
  ASSERT_NE(app->bitmapStore.bitmaps[12], nullptr);
  EXPECT_EQ(app->bitmapStore.bitmaps[12]->height(), 32 * app->bitmapStore.bitmaps[12]->width());
}

// The layers below reach the store's bitmaps through the application.
TEST_F(qoaMainTest, IsTheSourceOfItsStoresBitmaps) {
  EXPECT_EQ(qocInterfaceBitmapSource::instance(), app);
  qoBitmap* lock = new qoBitmap(5, 5);  // the store deletes it
  app->bitmapStore.bitmaps[59] = lock;
  EXPECT_EQ(app->interfaceBitmap(59), lock);
  EXPECT_EQ(app->interfaceBitmap(15), nullptr);  // no file fills it
  EXPECT_EQ(app->interfaceBitmap(-1), nullptr);
  EXPECT_EQ(app->interfaceBitmap(64), nullptr);
  qocInterfaceColours colours;
  colours.refresh("");
  EXPECT_EQ(colours.storeBitmaps[2], lock);
  EXPECT_EQ(colours.storeBitmaps[0], nullptr);
  qoaMain::destroyGlobal();
  EXPECT_EQ(qocInterfaceBitmapSource::instance(), nullptr);
}

// Every list window copies the store as its style and shares its bitmaps.
TEST_F(qoaMainTest, ListWindowsTakeTheStoreAsTheirStyle) {
  EXPECT_EQ(app->listStyle(), &app->bitmapStore);
  app->bitmapStore.colours[4] = RGB(1, 2, 3);
  qoBitmap* icons = new qoBitmap(16, 16);  // the store deletes it
  app->bitmapStore.bitmaps[37] = icons;
  qowList list;
  ASSERT_TRUE(list.rebuild());
  EXPECT_EQ(list.listStyle.colours[4], RGB(1, 2, 3));
  EXPECT_EQ(list.listStyle.bitmaps[37], icons);
  EXPECT_TRUE(list.listStyle.shared);
}

// The external modules reach their channel windows through the MIDI
// windows the application installs, and through none once it is gone.
TEST_F(qoaMainTest, ModulesReachTheMidiWindowsWhileTheApplicationLives) {
  ASSERT_NE(dynamic_cast<midiUiWindows*>(midiModuleWindows::instance()), nullptr);
  midiModule module;
  ASSERT_NE(module.addPort(), nullptr);
  EXPECT_TRUE(module.closeWindows());
  EXPECT_FALSE(module.openChannelWindow(0, 16));  // no such channel
  qoaMain::destroyGlobal();
  EXPECT_EQ(midiModuleWindows::instance(), nullptr);
  EXPECT_FALSE(module.closeWindows());
}

// The sound windows' select fields paint with the store's control-style
// colours while the application lives, and with their own defaults after.
TEST_F(qoaMainTest, SelectFieldsPaintWithTheStoresControlStyle) {
  ASSERT_NE(suCtrlStyleSource::instance(), nullptr);
  app->bitmapStore.ctrlStyle.frame = RGB(1, 2, 3);
  app->bitmapStore.ctrlStyle.innerFrame = RGB(4, 5, 6);
  suSelectBox box;
  box.glossHidden = true;
  box.setBounds(0, 0, 100, 24);
  qoBitmap surface(100, 24);
  ASSERT_TRUE(box.draw(&surface, 0, 0));
  EXPECT_EQ(surface.getPixel(0, 0) & 0xFFFFFF, (COLORREF)RGB(1, 2, 3));
  EXPECT_EQ(surface.getPixel(1, 1) & 0xFFFFFF, (COLORREF)RGB(4, 5, 6));
  // A list window's copy of the store carries them too.
  qocBitmapStore copy(app->bitmapStore);
  EXPECT_EQ(copy.ctrlStyle.frame, (COLORREF)RGB(1, 2, 3));

  qoaMain::destroyGlobal();
  EXPECT_EQ(suCtrlStyleSource::instance(), nullptr);
  surface.clear(RGB(0, 0, 0));
  ASSERT_TRUE(box.draw(&surface, 0, 0));
  EXPECT_EQ(surface.getPixel(0, 0) & 0xFFFFFF, (COLORREF)RGB(40, 40, 40));
  EXPECT_EQ(surface.getPixel(1, 1) & 0xFFFFFF, (COLORREF)RGB(100, 100, 100));
}

// With the staged store loaded, the application's knob style shows the
// knob strip's frame for the value, and the keyboard colours find the
// store's three pictures.
TEST_F(qoaMainTest, ControlStylesDrawWithTheLoadedStore) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  ASSERT_TRUE(qoaPath::createGlobal());
  qoaPath::instance()->installFolder = stage;
  ASSERT_TRUE(app->bitmapStore.load());
  qoaPath::destroyGlobal();
  qoBitmap* strip = app->bitmapStore.bitmaps[12];
  ASSERT_NE(strip, nullptr);
  int k = strip->width();
  struct Case {
    int value, frame;
  };
  const Case cases[] = {{0, 20}, {50, 0}, {100, 12}};
  for (const Case& c : cases) {
    qoBitmap surface(k + 80, k + 30);
    surface.clear(RGB(1, 2, 3));  // a colour the strip does not use
    ASSERT_TRUE(app->knobStyle.draw(&surface, &app->bitmapStore, 0, 1, k + 60, k + 20, "",
                                    c.value, 0, 100));
    // The knob cell at (2, 0): every pixel is the frame's, or the surface's
    // where the frame has its key colour.
    int wrong = 0;
    for (int y = 0; y < k; ++y)
      for (int x = 0; x < k; ++x) {
        COLORREF s = strip->getPixel(x, c.frame * k + y);
        COLORREF want = s == strip->keyColour() ? RGB(1, 2, 3) : s;
        // The value pop-up lies right of the cell's middle and is drawn
        // first; the keyed pixels there may show it.
        if (s == strip->keyColour() && x >= k / 2) continue;
        if (surface.getPixel(2 + x, y) != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << c.value;
  }

  qocInterfaceColours colours;
  colours.refresh("");
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(colours.storeBitmaps[i], nullptr) << i;
    EXPECT_GT(colours.storeBitmaps[i]->width(), 0) << i;
  }
  EXPECT_EQ(colours.storeBitmaps[0], app->bitmapStore.bitmaps[56]);
}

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

// The monitor below the application reads the part-list guard through
// the score host: every part column stays at its base line while the
// guard is set, and the first part's level shows once it is lifted.
class GuardMonitorCanvas : public qoBitmap {
public:
  GuardMonitorCanvas() : qoBitmap(qowMonitor::kWidth, qowMonitor::kHeight) {}
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int width, int height, int mode, int p,
            int q) override {
    if (src == levels) ++levelBlits;
    return qoBitmap::blit(x, y, src, sx, sy, width, height, mode, p, q);
  }
  qoDraw* levels = nullptr;
  int levelBlits = 0;
};

TEST_F(qoaMainTest, TheMonitorShowsNoPartLevelWhileThePartListIsGuarded) {
  qocScore* score = qocScore::instance();
  ASSERT_NE(score, nullptr);
  if (score->parts.count() == 0) score->parts.append(new qocPartConductor());
  if (score->parts.count() == 1) score->parts.append(new qocPartNormal());
  score->parts.get(1)->meter.level = 1.0;
  qowMonitor monitor;
  ASSERT_TRUE(monitor.partLevelPicture.create(10, 22));
  monitor.partLevelPicture.clear(RGB(255, 255, 255));
  GuardMonitorCanvas canvas;
  canvas.levels = &monitor.partLevelPicture;
  qoDrawView view;
  view.attach(&canvas);

  ASSERT_TRUE(app->meterDecaySuspended);
  EXPECT_TRUE(app->metersSuspended());
  ASSERT_TRUE(monitor.onDraw(view));
  EXPECT_EQ(canvas.levelBlits, 1 + 16);  // the label strip and sixteen base lines
  app->resumeMeters();
  EXPECT_FALSE(app->metersSuspended());
  canvas.levelBlits = 0;
  ASSERT_TRUE(monitor.onDraw(view));
  EXPECT_EQ(canvas.levelBlits, 1 + 16 + 1);  // and the first part's level
}

TEST_F(qoaMainTest, MakingItConnectsTheScoreAndThePanels) {
  EXPECT_EQ(qocScoreHost::instance(), app);
  qocPartPanelMaker* maker = qocPartPanelMaker::instance();
  ASSERT_NE(maker, nullptr);
  struct Case {
    int kind;
    bool variations;
    bool drums;
  } cases[] = {{1, false, false}, {2, true, false}, {3, false, true}, {4, false, false}};
  for (const Case& c : cases) {
    qocPartPanel* panel = maker->makePanel(c.kind);
    qocGuiwVarList* variations = dynamic_cast<qocGuiwVarList*>(panel);
    qocGuiwDrumList* drums = dynamic_cast<qocGuiwDrumList*>(panel);
    EXPECT_EQ(variations != nullptr, c.variations) << "kind " << c.kind;
    EXPECT_EQ(drums != nullptr, c.drums) << "kind " << c.kind;
    if (variations) { EXPECT_EQ(variations->app, app); }
    if (drums) { EXPECT_EQ(drums->app, app); }
    delete panel;
  }
  qoaMain::destroyGlobal();
  EXPECT_EQ(qocScoreHost::instance(), nullptr);
  EXPECT_EQ(qocPartPanelMaker::instance(), nullptr);
}

// The score with the application object made: the score's changes reach
// the window title, the recent files and the level meters.
class qocScoreTest : public qocScoreFileTestEnv {
protected:
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    ASSERT_TRUE(qoaMain::createGlobal());
    // The application's own file service is made with it; the score here
    // reads through the scripted one.
    qocFile::setInstance(&file);
  }
  void TearDown() override {
    qoaMain::destroyGlobal();
    qocScoreFileTestEnv::TearDown();
  }
};

TEST_F(qocScoreTest, RemovePartTakesItOutOfTheListAndTheShownParts) {
  ASSERT_TRUE(score->newDocument());
  qocPart* third = score->getPart(3);
  // The new document is laid out with every part shown; the test shows two.
  score->shownParts.clear();
  score->shownParts.append(score->getPart(2));
  score->shownParts.append(third);
  EXPECT_TRUE(score->removePart(2));
  EXPECT_EQ(score->parts.count(), 4);
  EXPECT_EQ(score->getPart(2), third);
  ASSERT_EQ(score->shownParts.count(), 1);
  EXPECT_EQ(score->shownParts.get(0), third);
  EXPECT_FALSE(qoaMain::instance()->meterDecaySuspended);
}

TEST_F(qocScoreTest, InsertPartFillsEveryBarAndEverySectionHead) {
  ASSERT_TRUE(score->newDocument());
  score->insertSection(6, 50, 1);  // a second section: bars 6..8
  qoaSettings::instance()->clockMode = 2;
  qocPartSettings settings;
  settings.kind = 3;
  settings.clefCode = 4;
  settings.clefPosition = -2;
  settings.name = "Drums";
  qocPartSoundSu sound;
  qocPart* part = score->insertPart(2, settings, nullptr, &sound);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(score->getPart(2), part);
  EXPECT_EQ(score->parts.count(), 6);
  EXPECT_EQ(part->name, "Drums");
  ASSERT_EQ(part->barCount(), 9);
  for (int b = 0; b < 9; ++b) {
    qocPartBar* content = part->bar(b);
    bool head = b == 0 || b == 6;
    ASSERT_EQ(content->items.count(), head ? 1 : 0) << "bar " << b;
    if (!head) continue;
    EXPECT_EQ(content->items.get(0)->typeCode, 57);
    EXPECT_EQ(content->items.get(0)->startPos, 4);
    EXPECT_EQ(content->items.get(0)->startRow, -2);
  }
  EXPECT_EQ(part->soundRef()->kind, 2);
  EXPECT_EQ(part->activeSound(), &sound);
  EXPECT_FALSE(qoaMain::instance()->meterDecaySuspended);
}

// The score's part chips take the size of the picture the renderer draws
// them with: the application's switch picture, two states stacked. Until
// the store is loaded the layout keeps its 16 x 16 chips; once the
// application is gone it does again.
TEST_F(qocScoreTest, PartChipsTakeTheSizeOfTheApplicationsSwitchPicture) {
  EXPECT_EQ(qocPartChipSource::instance(), qoaMain::instance());
  ASSERT_TRUE(score->newDocument());
  qocDrawFontBmp font;
  auto chipSize = [&]() {
    EXPECT_TRUE(score->layout(&font));
    int x = 0, y = 0, w = 0, h = 0;
    if (score->partChips.chips.count() > 0) score->partChips.chips.get(0)->get(&x, &y, &w, &h);
    return std::make_pair(w, h);
  };
  EXPECT_EQ(chipSize(), std::make_pair(16, 16));

  qocBitmapStore& store = qoaMain::instance()->bitmapStore;
  const char* stage = getenv("QO_STAGE_DIR");
  if (stage) {
    qoaPath* paths = qoaPath::instance();
    ASSERT_NE(paths, nullptr);
    qoStr before = paths->installFolder;
    paths->installFolder = stage;
    ASSERT_TRUE(store.load());
    paths->installFolder = before;
    qoBitmap* picture = store.extras.get(2);
    EXPECT_EQ(chipSize(), std::make_pair(picture->width(), picture->height() / 2));
    store.unload();
  }
  // A picture of another size: the chips follow it.
  for (int i = 0; i < 3; ++i) store.extras.append(new qoBitmap(i == 2 ? 20 : 8, i == 2 ? 44 : 8));
  EXPECT_EQ(chipSize(), std::make_pair(20, 22));
  store.unload();
  qoaMain::destroyGlobal();
  EXPECT_EQ(qocPartChipSource::instance(), nullptr);
  EXPECT_EQ(chipSize(), std::make_pair(16, 16));
}

TEST_F(qocScoreTest, BracketChangesMarkTheDocumentModified) {
  ASSERT_TRUE(score->newDocument());
  qocBracket changed("名前", "Strings", 2, 3, 2, 0);
  EXPECT_FALSE(score->setBracketValue(1, changed));
  EXPECT_EQ(score->modified, 0);
  EXPECT_TRUE(score->setBracketValue(0, changed));
  EXPECT_EQ(score->modified, 1);
  EXPECT_EQ(score->brackets.at(0)->text, "Strings");
  EXPECT_EQ(score->brackets.at(0)->kind, 2);
  EXPECT_NE(qoaMain::instance()->title.find(" *"), -1);
  EXPECT_TRUE(score->hasFreeIncompatibleContent());

  qocBracketList list;
  list.addDefault(5);
  list.add(new qocBracket("", "", 1, 2, 2, 0));
  score->modified = 0;
  EXPECT_TRUE(score->setBracketList(list));
  EXPECT_EQ(score->modified, 1);
  ASSERT_EQ(score->brackets.count(), 2);
  EXPECT_NE(score->brackets.at(1), list.at(1));
  EXPECT_EQ(score->brackets.at(1)->kind, 2);
}

TEST_F(qocScoreTest, OpenFileRecordsTheDocumentPath) {
  struct Case {
    const char* path;
    int mode;
    bool read;
    const char* recorded;
    int history;
  } cases[] = {
      {"C:\\s\\song.ziv", 13, true, "C:\\s\\song_フリー互換.ziv", 0},
      {"C:\\s\\song_フリー互換.ziv", 13, true, "C:\\s\\song_フリー互換.ziv", 0},
      {"C:\\s\\SONG.ZIV", 13, true, "C:\\s\\SONG_フリー互換.ziv", 0},
      {"C:\\s\\曲.ziv", 13, true, "C:\\s\\曲_フリー互換.ziv", 0},
      {"C:\\s\\song.qom", 13, true, "C:\\s\\song.qom", 1},
      {"C:\\s\\song.qom", 28, true, "", 0},
      {"C:\\s\\song.ziv", 28, true, "", 0},
      {"C:\\s\\song.qom", 13, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " mode " + std::to_string(c.mode));
    qoaMain::instance()->fileHist.entries.clear();
    file.answer = c.read;
    EXPECT_TRUE(score->openFile(nullptr, c.path, c.mode, 9, 62));
    EXPECT_EQ(score->filePath, c.recorded);
    ASSERT_EQ(qoaMain::instance()->fileHist.count(), c.history);
    if (c.history) { EXPECT_EQ(qoaMain::instance()->fileHist.entry(0), c.path); }
    EXPECT_EQ(score->parts.count(), c.read ? 1 : 5);
  }
}

TEST_F(qocScoreTest, OpenedDocumentIsUnmodifiedAndTitled) {
  file.answer = true;
  score->openFile(nullptr, "C:\\s\\song.qom", 13, 9, 62);
  EXPECT_EQ(score->modified, 0);
  EXPECT_EQ(qoaMain::instance()->title, "Tarnwick Melvora Pro 9.77 - [song]");
  EXPECT_EQ(qoErrorNumber::instance()->checkpointNumbers[0], 416);
  EXPECT_EQ(qoErrorNumber::instance()->checkpointNumbers[1], 401);
}

}  // namespace

namespace {

// The application as it starts: its own file service, which asks the
// application for the document's title and for its numbered texts.
class qoaMainFileTest : public qocScoreFileTestEnv {
protected:
  static int box(HWND__*, const char* text, const char*, unsigned) {
    texts().push_back(text);
    return IDOK;
  }
  static std::vector<std::string>& texts() {
    static std::vector<std::string> shown;
    return shown;
  }
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    texts().clear();
    previousBox = qoMessageBoxInstall(box);
    ASSERT_TRUE(qoaMain::createGlobal());
  }
  void TearDown() override {
    qoaMain::destroyGlobal();
    qoMessageBoxInstall(previousBox);
    qocScoreFileTestEnv::TearDown();
  }
  qoMessageBoxFn previousBox = nullptr;
};

TEST_F(qoaMainFileTest, TheApplicationMakesTheFileServiceAndItsTexts) {
  qocFile* service = qocFile::instance();
  ASSERT_NE(service, nullptr);
  EXPECT_NE(service, &file);
  std::string path = home + "\\newer.qom";
  FILE* f = fopen(path.c_str(), "wb");
  fwrite("QOMV-SCORE\0\0\0\0\0\0\x0a\x00", 1, 18, f);
  fclose(f);
  EXPECT_FALSE(service->checkReadable(nullptr, path.c_str(), nullptr, nullptr));
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0],
            "新しい形式の Melvora ファイルです。最新版を使用することで読み込むことが出来ます。\n\n"
            "このファイルの形式 ： qom 10.00\n\n");
  DeleteFileA(path.c_str());
  qoaMain::destroyGlobal();
  EXPECT_EQ(qocFile::instance(), nullptr);
  EXPECT_EQ(qocProductTexts::instance(), nullptr);
}

// A save that cannot create its file (no such folder): the document keeps
// its path and modified flag and the title does not change.
TEST_F(qoaMainFileTest, AFailedSaveLeavesTheDocumentAsItWas) {
  qoaMain::instance()->setDocumentTitle("D:\\old\\title.qom", true);
  score->modified = 1;
  std::string path = home + "\\no such folder\\song.qom";
  EXPECT_FALSE(qocFile::instance()->saveToPath(nullptr, path.c_str(), score, true));
  EXPECT_EQ(score->filePath, "D:\\old\\title.qom");
  EXPECT_EQ(score->modified, 1);
  EXPECT_EQ(qoaMain::instance()->fileHist.count(), 1);
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0], "ファイルの作成に失敗しました。\n\n" + path);
}

// Saving through the application's file service writes the main window's
// temperament colouring with the score; opening the file hands it back to
// the window.
TEST_F(qoaMainFileTest, SaveAndOpenCarryTheWindowsTemperamentColouring) {
  qowMain* before = qowMain::setInstance(nullptr);
  {
    qowMain window;
    qowMain::setInstance(&window);
    window.temperColouring.on = 0;
    window.temperColouring.marks[1] = 1;
    window.temperColouring.colours[1] = 10;
    std::string path = home + "\\song.qom";
    ASSERT_TRUE(qocFile::instance()->saveToPath(nullptr, path.c_str(), score, true));
    EXPECT_EQ(score->filePath, path.c_str());
    EXPECT_EQ(texts().size(), 0u);

    window.temperColouring.reset();
    qocScore* opened = new qocScore();
    ASSERT_TRUE(qocFile::instance()->readScore(nullptr, nullptr, path.c_str(), opened, 9, 62));
    EXPECT_EQ(opened->parts.count(), score->parts.count());
    EXPECT_EQ(window.temperColouring.on, 0);
    EXPECT_EQ(window.temperColouring.marks[1], 1);
    EXPECT_EQ(window.temperColouring.colours[1], 10);
    delete opened;
    DeleteFileA(path.c_str());
  }
  qowMain::setInstance(before);
}

}  // namespace

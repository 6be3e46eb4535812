/*
 * Installs whole packages through qocInstallJob and checks the files, shell links and registry
 * records that result, for modes 1 and 3, for a second run over a first one, and for runs made to
 * fail. Installation holds a package, a target folder and the options: a test calls make, then
 * alters the options or the loaded setup, then calls run. Expected registry contents go to
 * qoRegExpect, where a key queried without any text after it is one expected to be absent. The
 * cases share one registry and one set of desktops, so they use separate product keys and clear or
 * avoid names that another case uses.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qoInstallFixture.h"
#include "qoRegExpect.h"
#include "qocInstallJob.h"
#include "qocInstallOptions.h"
#include "qocShellLinks.h"
#include "qowProgress.h"

// Whole installations: they write the registry, the shell folders and the
// Windows folder, so they run only in the throwaway prefix copy.
namespace {

const std::string kHklm = "HKEY_LOCAL_MACHINE\\";
const std::string kUninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// One package with its target folder and options, starting as mode 1, scope 1 with all three
// registrations on. The run is given package.loaded while make fills package.setup, so a change
// made after make has to go into loaded.
struct Installation {
  InstallPackage package;
  TempPackage target{"installed"};
  qocInstallOptions options;
  explicit Installation(const std::string& pk) : package("job-reg", pk) {
    options.mode = 1;
    options.scope = 1;
    options.registerExtensions = options.startMenu = options.desktop = 1;
  }
  std::string folder() const { return target.folder + "\\Tarnwick Check"; }
  // Program, extensions (one only for mode 2), and desktop links of which
  // the second is only for mode 2.
  bool make() {
    if (!package.addGroup("", {{"qomva.exe", "program"}, {"envtool.exe", "env"}})) return false;
    package.addExtension("QomvaCheck.qca", "qca", "qomva.exe", 1, 0);
    package.addExtension("QomvaCheck.qcb", "qcb", "qomva.exe", 1, 2);
    // The last number limits an entry to one mode, and 0 leaves it in every mode. The start menu
    // therefore gets only qomva in mode 1, but both links in mode 3.
    InstallPackage::addLink(package.setup.startMenuShortcuts, "qomva", "qomva.exe", 0);
    InstallPackage::addLink(package.setup.startMenuShortcuts, "envtool", "envtool.exe", 3);
    InstallPackage::addLink(package.setup.desktopShortcuts, "qomva check one", "qomva.exe", 0);
    InstallPackage::addLink(package.setup.desktopShortcuts, "qomva check two", "qomva.exe", 2);
    InstallPackage::addLink(package.setup.desktopShortcuts, "qomva check three", "envtool.exe", 0);
    return package.addUninstaller() && package.save();
  }
  // Returns 0 on success or the number of the step that failed. The job and its progress window
  // are new for the call, so nothing is carried over from an earlier run.
  int run() {
    qowProgress progress;
    qocInstallJob job;
    return job.install(GetModuleHandleA(nullptr), nullptr, &progress, &package.loaded, &options,
                       folder().c_str(), package.package.folder.c_str());
  }
};

TEST(qocInstallJobRegistry, ModeOneInstallsAndRegistersEverything) {
  QO_REGISTRY_CASE();
  Installation in("qomva check install");
  ASSERT_TRUE(in.make());
  ASSERT_EQ(in.run(), 0);
  std::string f = in.folder();
  EXPECT_EQ(readText(f + "\\qomva.exe"), "program");
  EXPECT_EQ(readText("C:\\windows\\removetool.exe"), "uninstaller stand-in");
  // Start menu: the product's folder with the links of every mode and mode 1.
  std::string menu = str(startMenuFolder(nullptr, 1, "qomva check install"));
  // Comparing the whole folder listing also proves that the link meant for mode 3 was not made.
  EXPECT_EQ(namesIn(menu), std::vector<std::string>{"qomva.lnk"});
  LinkInfo link = readLink(menu + "\\qomva.lnk");
  EXPECT_EQ(link.target, f + "\\qomva.exe");
  EXPECT_EQ(link.workFolder, f);
  // Desktop: named by their place in the list, the skipped one leaving a gap.
  std::string desktop = "C:\\users\\Public\\Desktop";
  EXPECT_TRUE(readLink(desktop + "\\qomva check one.lnk").loaded);
  EXPECT_FALSE(isFileAt(desktop + "\\qomva check two.lnk"));
  EXPECT_EQ(readLink(desktop + "\\qomva check three.lnk").target, f + "\\envtool.exe");

  std::string entry = kHklm + kUninstall + "qomva check install";
  qoRegExpect::query(entry);
  qoRegExpect::text(entry, "@", "");
  // The command runs the copy in the Windows folder, not the one in the package. The product key
  // is quoted because it contains spaces and has to arrive as one argument.
  qoRegExpect::text(entry, "UninstallString", "C:\\windows\\removetool.exe \"qomva check install\"");
  qoRegExpect::text(entry, "DisplayName", "qomva");
  qoRegExpect::text(entry, "Publisher", "Tarnwick");
  qoRegExpect::text(entry, "HelpLink", "https://example.invalid/");
  qoRegExpect::text(entry, "URLInfoAbout", "https://example.invalid/");
  qoRegExpect::text(entry, "DisplayIcon", f + "\\qomva.exe,0");
  std::string product = kHklm + "SOFTWARE\\qomva check install";
  qoRegExpect::query(product);
  qoRegExpect::text(product + "\\install", "@", f);
  // In this list the value name is the extension without its dot and the data is its type name.
  qoRegExpect::text(product + "\\exts", "qca", "QomvaCheck.qca");
  // Value names are places in the desktop list. The link at place 1 belongs to mode 2, so mode 1
  // records "0" and "2" and does not renumber.
  qoRegExpect::text(product + "\\links", "0", desktop + "\\qomva check one.lnk");
  qoRegExpect::text(product + "\\links", "2", desktop + "\\qomva check three.lnk");
  std::string classes = kHklm + "Software\\Classes\\";
  qoRegExpect::query(classes + ".qca");
  qoRegExpect::text(classes + ".qca", "@", "QomvaCheck.qca");
  // Later cases register the same type again: its keys are kept as they are now.
  ASSERT_TRUE(snapshotKey(HKEY_LOCAL_MACHINE, "Software\\Classes\\QomvaCheck.qca",
                          "qomva check snapshot\\QomvaCheck.qca"));
  std::string type = "HKEY_CURRENT_USER\\qomva check snapshot\\QomvaCheck.qca";
  qoRegExpect::query(type);
  qoRegExpect::text(type, "@", "");
  // The 1 after the comma is the icon number given to addExtension in make.
  qoRegExpect::text(type + "\\DefaultIcon", "@", f + "\\qomva.exe,1");
  qoRegExpect::text(type + "\\shell", "@", "");
  qoRegExpect::text(type + "\\shell\\open", "@", "");
  // Both parts are quoted so that a program path or a document path with spaces stays a single
  // argument.
  qoRegExpect::text(type + "\\shell\\open\\command", "@", "\"" + f + "\\qomva.exe\" \"%1\"");
  // The extension for mode 2 only is not registered.
  qoRegExpect::query(classes + ".qcb");
  qoRegExpect::query(classes + "QomvaCheck.qcb");
}

TEST(qocInstallJobRegistry, InstallingAgainReplacesWhatTheLastRunMade) {
  QO_REGISTRY_CASE();
  // Links of the same titles another case made for all users go first.
  DeleteFileA("C:\\users\\Public\\Desktop\\qomva check one.lnk");
  // The results are not checked, because the links exist only if the other case ran before this
  // one.
  DeleteFileA("C:\\users\\Public\\Desktop\\qomva check three.lnk");
  Installation first("qomva check again");
  ASSERT_TRUE(first.make());
  first.options.scope = 2;
  ASSERT_EQ(first.run(), 0);
  std::string userDesktop = str(desktopFolder(nullptr, 2));
  // Makes sure the first run really left a link; otherwise the checks for its removal below would
  // pass without proving anything.
  ASSERT_TRUE(isFileAt(userDesktop + "\\qomva check one.lnk"));
  // The second run is for all users, without the desktop's first link and
  // without extensions.
  Installation second("qomva check again");
  ASSERT_TRUE(second.make());
  second.options.registerExtensions = 0;
  InstallPackage& p = second.package;
  // The list holds plain pointers, so the entry is freed while it can still be reached, before its
  // slot is taken out.
  delete p.loaded.desktopShortcuts.get(0);
  // The rest move down: "check two" is now at place 0 and "check three" at place 1. That is why
  // the record expected at the end is named "1" where a full list gives "2".
  p.loaded.desktopShortcuts.removeAt(0);
  ASSERT_EQ(second.run(), 0);
  // The second run has scope 1, yet the links on this user's desktop go too, so the clean-up is
  // not limited to the scope being installed.
  EXPECT_FALSE(isFileAt(userDesktop + "\\qomva check one.lnk"));
  EXPECT_FALSE(isFileAt(userDesktop + "\\qomva check three.lnk"));
  EXPECT_FALSE(isFolderAt(str(startMenuFolder(nullptr, 2, "qomva check again"))));
  std::string menu = str(startMenuFolder(nullptr, 1, "qomva check again"));
  EXPECT_EQ(namesIn(menu), std::vector<std::string>{"qomva.lnk"});
  EXPECT_TRUE(isFileAt("C:\\users\\Public\\Desktop\\qomva check three.lnk"));
  EXPECT_FALSE(isFileAt("C:\\users\\Public\\Desktop\\qomva check one.lnk"));
  // The first run's this-user records and associations are gone with its key.
  qoRegExpect::query("HKEY_CURRENT_USER\\SOFTWARE\\qomva check again");
  qoRegExpect::query("HKEY_CURRENT_USER\\Software\\Classes\\.qca");
  std::string product = kHklm + "SOFTWARE\\qomva check again";
  qoRegExpect::query(product);
  qoRegExpect::text(product + "\\install", "@", second.folder());
  qoRegExpect::text(product + "\\links", "1",
                    "C:\\users\\Public\\Desktop\\qomva check three.lnk");
}

TEST(qocInstallJobRegistry, ModeThreeRegistersInPlaceWithoutAnUninstallEntry) {
  QO_REGISTRY_CASE();
  Installation in("qomva check in place");
  ASSERT_TRUE(in.make());
  in.options.mode = 3;
  in.options.scope = 2;
  in.options.desktop = 0;
  // Its own extension: another case expects this user's ".qca" to be gone.
  in.package.loaded.extensions.get(0)->extension = "qcm";
  in.package.loaded.extensions.get(0)->typeName = "QomvaCheck.qcm";
  qowProgress progress;
  qocInstallJob job;
  std::string here = in.package.package.folder;
  // The job is called directly because run would install into folder(). Here the same path serves
  // as install folder and package folder.
  ASSERT_EQ(job.install(GetModuleHandleA(nullptr), nullptr, &progress, &in.package.loaded,
                        &in.options, here.c_str(), here.c_str()),
            0);
  EXPECT_EQ(progress.bar.total, 0);
  // Nothing copied: the install folder is the package.
  EXPECT_FALSE(isFolderAt(in.folder()));
  std::string menu = str(startMenuFolder(nullptr, 2, "qomva check in place"));
  EXPECT_EQ(readLink(menu + "\\qomva.lnk").target, here + "\\qomva.exe");
  // The mode 3 link of the start menu is made too.
  EXPECT_EQ(readLink(menu + "\\envtool.lnk").workFolder, here);
  qoRegExpect::query(kHklm + kUninstall + "qomva check in place");
  // With scope 2 the product's records belong to this user, so the machine-wide key has to be
  // absent.
  qoRegExpect::query(kHklm + "SOFTWARE\\qomva check in place");
  std::string product = "HKEY_CURRENT_USER\\SOFTWARE\\qomva check in place";
  qoRegExpect::query(product);
  qoRegExpect::text(product + "\\exts", "qcm", "QomvaCheck.qcm");
}

TEST(qocInstallJobRegistry, FailedStepsGiveTheirResultNumbers) {
  QO_REGISTRY_CASE();
  // A registry key name may have at most 255 characters, so a name of 300 is refused wherever it
  // is used.
  const std::string longKey(300, 'k');
  struct Case {
    const char* what;
    int result;
    void (*change)(Installation&, const std::string&);
  } cases[] = {
      {"no uninstaller in the package", 22,
       [](Installation& in, const std::string&) {
         // The file goes after the package was saved, so the setup data is still complete and the
         // run fails only when it needs the uninstaller.
         DeleteFileA(in.package.at("setup\\removetool.exe").c_str());
       }},
      {"a type name the registry refuses", 23,
       [](Installation& in, const std::string& k) {
         in.package.loaded.extensions.get(0)->typeName = k.c_str();
       }},
      {"an extension record the registry refuses", 24,
       [](Installation& in, const std::string& k) {
         in.package.loaded.productKey = k.c_str();
       }},
      {"an uninstall entry the registry refuses", 37,
       [](Installation& in, const std::string& k) {
         // The same long product key gives 24 while extensions are on, since their record is
         // written earlier. Turning them off lets the run get as far as the uninstall entry.
         in.options.registerExtensions = 0;
         in.package.loaded.productKey = k.c_str();
       }},
      {"no product key", 12,
       [](Installation& in, const std::string&) { in.package.loaded.productKey = ""; }},
      {"no product folder name", 26,
       [](Installation& in, const std::string&) { in.package.loaded.productFolder = ""; }},
      {"a start-menu link path too long", 28,
       [](Installation& in, const std::string&) {
         // A title of 250 characters plus ".lnk" makes 254, which leaves too little of MAX_PATH
         // (260) for the folder in front.
         in.package.loaded.startMenuShortcuts.get(0)->title = std::string(250, 't').c_str();
       }},
      {"a desktop link path too long", 30,
       [](Installation& in, const std::string&) {
         // The start menu is off so that the run can only fail at the desktop link.
         in.options.startMenu = 0;
         in.package.loaded.desktopShortcuts.get(0)->title = std::string(250, 't').c_str();
       }},
      {"a desktop record the registry refuses", 32,
       [](Installation& in, const std::string& k) {
         // In mode 1 this key would already stop the run at the uninstall entry with 37, as the
         // case above shows. Mode 2 gets past that point to the desktop record.
         in.options.mode = 2;
         in.options.registerExtensions = 0;
         in.options.startMenu = 0;
         in.package.loaded.productKey = k.c_str();
       }},
  };
  for (const Case& c : cases) {
    Installation in("qomva check failures");
    ASSERT_TRUE(in.make());
    c.change(in, longKey);
    EXPECT_EQ(in.run(), c.result) << c.what;
  }
  // Had the long name been cut to 250 characters instead of refused, this key would exist.
  qoRegExpect::query(kHklm + kUninstall + std::string(250, 'k'));
}

}  // namespace

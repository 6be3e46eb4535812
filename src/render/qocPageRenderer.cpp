// The page renderer's object, the score screen and the page.
#include "qocPageRenderer.h"

#include <new>

#include "qoTrace.h"
#include "qoaPath.h"

static qocPageRenderer* g_pageRenderer = nullptr;

// The path service's font folder, where the glyph files lie.
static const int kFolderFont = 3;

qocPageRenderer::qocPageRenderer() {}

qocPageRenderer::~qocPageRenderer() {}

bool qocPageRenderer::ready() {
  return true;
}

bool qocPageRenderer::loadVectorFont() {
  qoaPath* paths = qoaPath::instance();
  if (!paths) {
    traceLog("E:%s:%d\n", "qocPageRenderer", 30);
    return false;
  }
  qoStr path = paths->path(kFolderFont, "dwk-draw.qvf", false);
  return vectorGlyphs.load(path);
}

bool qocPageRenderer::drawPartSwitches(qoDraw*, int, qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawPartNames(qoDraw*, int, int, qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawScreen(qoDraw*, int, int, int, int, bool, void*, qocDrawData*,
                                 qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawFrozenLabels(qoDraw*, int, int, qocDrawData*, qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawRowNumbers(qoDraw*, int, int, qocDrawData*) {
  return true;
}

bool qocPageRenderer::drawNumberBox(qoDraw*, int, int, int, int, int) {
  return true;
}

bool qocPageRenderer::drawPage(qoDraw*, int, int, int, int, int, void*, qocDrawData*,
                               qocDrawFontBase*) {
  return true;
}

qocPageRenderer* qocPageRenderer::instance() {
  return g_pageRenderer;
}

bool qocPageRenderer::createGlobal() {
  destroyGlobal();
  g_pageRenderer = new (std::nothrow) qocPageRenderer();
  return g_pageRenderer != nullptr;
}

bool qocPageRenderer::destroyGlobal() {
  delete g_pageRenderer;
  g_pageRenderer = nullptr;
  return true;
}

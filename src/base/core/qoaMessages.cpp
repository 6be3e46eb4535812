/*
 * Builds Japanese message texts by joining strings and serves them through one program-wide
 * object, which create makes or takes over and destroy deletes.
 */
#include "qoaMessages.h"

#include <new>

#include "qoTrace.h"

static qoaMessages* g_messages = nullptr;

qoaMessages::qoaMessages() {}

qoaMessages::~qoaMessages() {}

// The texts are joined, not formatted: a path or a name may be longer than
// a formatted text can hold.
qoStr qoaMessages::missingImages(qoStr path) {
  // The first literal is wrapped in qoStr because + cannot join two plain literals.
  return qoStr("動作に必要な画像素材が見つかりません。再インストールを行ってください。") + "\n\n" +
         path;
}

qoStr qoaMessages::deleteConfirm(qoStr name) {
  qoStr text("");
  if (name.length() > 0) text = qoStr("「 ") + name + " 」 を";
  return text + "削除しますか？";
}

qoStr qoaMessages::soundSourceOff() {
  return qoStr("音源の種類が OFF になっています。音源の種類を選択してください。");
}

qoStr qoaMessages::applyChanges(qoStr name) {
  qoStr text = name;
  if (name.length() > 0) text = text + "の";
  return text + "変更を反映しますか？";
}

qoaMessages* qoaMessages::instance() {
  return g_messages;
}

bool qoaMessages::create(qoaMessages* object) {
  // Tested first, so a second create neither replaces nor deletes the object that callers of
  // instance() may hold.
  if (g_messages) return false;
  if (!object) object = new (std::nothrow) qoaMessages();
  if (!object) {
    traceLog("E:%s:%d\n", "qoaMessages", 1);
    return false;
  }
  g_messages = object;
  return true;
}

bool qoaMessages::destroy() {
  delete g_messages;
  g_messages = nullptr;
  return true;
}

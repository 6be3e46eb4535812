#pragma once
// Test helper: a fake wave device installed behind the device table
// (waveApi) on the test clock (qoTestClock), with output and input devices.
//
// Output: queued buffers wait until the test plays them: each played buffer
// moves the clock on by one buffer duration and comes back (WOM_DONE) from
// the device thread, its bytes recorded. Input: recorded buffers are filled
// with a known byte signal (a running byte counter), move the clock the
// same way and come back with WIM_DATA. A reset hands every queued buffer
// back at once from the device thread (input ones half filled). Open sends
// the open message (unless told not to), close the close message; any call
// fails on demand. Header only.

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../base/core/qoTestClock.h"
#include "waveApi.h"

class waveFakeDevice {
public:
  typedef void(CALLBACK* OutCallback)(HWAVEOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);
  typedef void(CALLBACK* InCallback)(HWAVEIN, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);

  // Every device offers stereo 16-bit at 44100 Hz unless the test changes
  // its flags.
  explicit waveFakeDevice(int outCount = 1, int inCount = 0) {
    for (int i = 0; i < outCount; ++i) outDevices.push_back(Device{"Fake Out " + std::to_string(i + 1), 0x800});
    for (int i = 0; i < inCount; ++i) inDevices.push_back(Device{"Fake In " + std::to_string(i + 1), 0x800});
    s_current = this;
    m_before = waveApiInstall(&s_table);
  }
  ~waveFakeDevice() {
    joinDevice();
    waveApiInstall(m_before);
    s_current = nullptr;
  }
  waveFakeDevice(const waveFakeDevice&) = delete;
  waveFakeDevice& operator=(const waveFakeDevice&) = delete;

  struct Device {
    std::string name;
    DWORD formats;
  };
  std::vector<Device> outDevices;
  std::vector<Device> inDevices;

  // The answer every call of that kind gives until changed; 0 succeeds.
  MMRESULT openResult = MMSYSERR_NOERROR;
  MMRESULT prepareResult = MMSYSERR_NOERROR;
  MMRESULT writeResult = MMSYSERR_NOERROR;
  MMRESULT unprepareResult = MMSYSERR_NOERROR;
  MMRESULT closeResult = MMSYSERR_NOERROR;
  MMRESULT inStartResult = MMSYSERR_NOERROR;
  MMRESULT inAddResult = MMSYSERR_NOERROR;
  // Capability queries failing for these device ids.
  std::map<int, MMRESULT> outCapsResultOf, inCapsResultOf;
  // Whether open sends the open message (WOM_OPEN / WIM_OPEN).
  bool sendOpenMessage = true;
  // Runs inside the next write (or add) before the device takes the
  // buffer, on the caller's thread; cleared when taken.
  std::function<void()> beforeQueue;
  // Resets so far, for a hook that waits for one.
  std::atomic<int> resets{0};

  // What the device saw. Call names in order: "open", "prepare", "write"
  // ("add" for input), "start", "reset", "unprepare", "close".
  std::vector<std::string> log() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_log;
  }
  int count(const std::string& name) {
    int n = 0;
    for (const std::string& entry : log()) n += entry == name;
    return n;
  }
  WAVEFORMATEX lastFormat = {};
  int lastDevice = -1;
  // Bytes of each output buffer played, in order.
  std::vector<std::vector<unsigned char>> played;
  // The clock at each successful unprepare.
  std::vector<uint32_t> unprepareTimes;
  // Writes (or adds) that arrived after a reset of their handle.
  std::atomic<int> queuedAfterReset{0};
  int queuedCount() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return (int)m_queue.size();
  }

  // Plays up to n queued output buffers, oldest first; answers how many.
  int play(int n) {
    int done = 0;
    while (done < n && handBack(false)) ++done;
    return done;
  }
  // Plays one buffer from the device thread without waiting (joinDevice).
  void playAsync() {
    onDevice([this] { handBack(true); });
  }
  // Fills and returns up to n queued input buffers; answers how many.
  int record(int n) { return play(n); }

  void joinDevice() {
    if (m_device.joinable()) m_device.join();
  }

private:
  struct Opened {
    bool input;
    DWORD_PTR callback;
    DWORD_PTR instance;
    WAVEFORMATEX format;
    bool open;
    bool reset;
  };
  struct Queued {
    int handle;
    WAVEHDR* header;
  };

  static inline waveFakeDevice* s_current = nullptr;
  const waveApi* m_before = nullptr;
  std::mutex m_mutex;
  std::vector<std::string> m_log;
  std::vector<Opened> m_opened;
  std::deque<Queued> m_queue;
  std::thread m_device;
  unsigned char m_signal = 0;

  void onDevice(std::function<void()> work) {
    joinDevice();
    m_device = std::thread(std::move(work));
  }

  void note(const char* name) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_log.push_back(name);
  }

  // Takes the oldest queued buffer, moves the clock by its duration and
  // hands it back from a device thread (this one when onThread).
  bool handBack(bool onThread) {
    Queued q;
    Opened o;
    {
      std::lock_guard<std::mutex> guard(m_mutex);
      if (m_queue.empty()) return false;
      q = m_queue.front();
      m_queue.pop_front();
      o = m_opened[(size_t)q.handle - 1];
    }
    WAVEHDR* h = q.header;
    int align = o.format.nBlockAlign ? o.format.nBlockAlign : 1;
    qoTestClock::advance((uint32_t)(h->dwBufferLength / align * 1000.0 / o.format.nSamplesPerSec));
    if (o.input) {
      for (DWORD i = 0; i < h->dwBufferLength; ++i) h->lpData[i] = (char)m_signal++;
      h->dwBytesRecorded = h->dwBufferLength;
    } else {
      played.emplace_back((unsigned char*)h->lpData, (unsigned char*)h->lpData + h->dwBufferLength);
    }
    if (onThread) deliver(o, q);
    else {
      std::thread device([o, q] { deliver(o, q); });
      device.join();
    }
    return true;
  }

  static void deliver(const Opened& o, const Queued& q) {
    q.header->dwFlags |= WHDR_DONE;
    q.header->dwFlags &= ~(DWORD)WHDR_INQUEUE;
    if (o.input)
      ((InCallback)o.callback)((HWAVEIN)(intptr_t)q.handle, WIM_DATA, o.instance, (DWORD_PTR)q.header, 0);
    else
      ((OutCallback)o.callback)((HWAVEOUT)(intptr_t)q.handle, WOM_DONE, o.instance, (DWORD_PTR)q.header, 0);
  }

  static void message(const Opened& o, int handle, UINT outMsg, UINT inMsg) {
    if (o.input) ((InCallback)o.callback)((HWAVEIN)(intptr_t)handle, inMsg, o.instance, 0, 0);
    else ((OutCallback)o.callback)((HWAVEOUT)(intptr_t)handle, outMsg, o.instance, 0, 0);
  }

  Opened* find(int handle) {
    if (handle < 1 || handle > (int)m_opened.size() || !m_opened[(size_t)handle - 1].open) return nullptr;
    return &m_opened[(size_t)handle - 1];
  }

  static MMRESULT capsResult(const std::map<int, MMRESULT>& table, int device) {
    auto it = table.find(device);
    return it == table.end() ? MMSYSERR_NOERROR : it->second;
  }

  template <class Caps>
  static MMRESULT caps(const std::vector<Device>& devices, const std::map<int, MMRESULT>& results, UINT_PTR device,
                       Caps* out, UINT size) {
    if (device >= devices.size()) return MMSYSERR_BADDEVICEID;
    if (!out || size < sizeof(Caps)) return MMSYSERR_INVALPARAM;
    MMRESULT r = capsResult(results, (int)device);
    if (r != MMSYSERR_NOERROR) return r;
    std::memset(out, 0, sizeof(Caps));
    lstrcpynA(out->szPname, devices[device].name.c_str(), MAXPNAMELEN);
    out->dwFormats = devices[device].formats;
    out->wChannels = 2;
    return MMSYSERR_NOERROR;
  }

  MMRESULT openAny(bool input, int* handle, UINT device, const WAVEFORMATEX* format, DWORD_PTR callback,
                   DWORD_PTR instance, DWORD flags) {
    note("open");
    if (openResult != MMSYSERR_NOERROR) return openResult;
    if (device >= (input ? inDevices : outDevices).size()) return MMSYSERR_BADDEVICEID;
    if ((flags & CALLBACK_TYPEMASK) != CALLBACK_FUNCTION || !callback) return MMSYSERR_INVALFLAG;
    lastFormat = *format;
    lastDevice = (int)device;
    Opened o{input, callback, instance, *format, true, false};
    {
      std::lock_guard<std::mutex> guard(m_mutex);
      m_opened.push_back(o);
      *handle = (int)m_opened.size();
    }
    if (sendOpenMessage) message(o, *handle, WOM_OPEN, WIM_OPEN);
    return MMSYSERR_NOERROR;
  }

  MMRESULT prepare(int handle, WAVEHDR* header) {
    note("prepare");
    if (!find(handle)) return MMSYSERR_INVALHANDLE;
    if (prepareResult != MMSYSERR_NOERROR) return prepareResult;
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
  }

  MMRESULT queue(int handle, WAVEHDR* header, bool input) {
    note(input ? "add" : "write");
    std::function<void()> hook;
    hook.swap(beforeQueue);
    if (hook) hook();
    Opened* o = find(handle);
    if (!o) return MMSYSERR_INVALHANDLE;
    if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
    MMRESULT r = input ? inAddResult : writeResult;
    if (r != MMSYSERR_NOERROR) return r;
    if (o->reset) ++queuedAfterReset;
    header->dwFlags |= WHDR_INQUEUE;
    header->dwFlags &= ~(DWORD)WHDR_DONE;
    header->dwBytesRecorded = 0;
    std::lock_guard<std::mutex> guard(m_mutex);
    m_queue.push_back(Queued{handle, header});
    return MMSYSERR_NOERROR;
  }

  MMRESULT reset(int handle) {
    note("reset");
    Opened* o = find(handle);
    if (!o) return MMSYSERR_INVALHANDLE;
    o->reset = true;
    ++resets;
    std::vector<Queued> back;
    {
      std::lock_guard<std::mutex> guard(m_mutex);
      std::deque<Queued> kept;
      for (const Queued& q : m_queue) {
        if (q.handle == handle) back.push_back(q);
        else kept.push_back(q);
      }
      m_queue.swap(kept);
    }
    Opened copy = *o;
    for (const Queued& q : back) {
      if (copy.input) {
        // Partly filled: the recording stopped inside this buffer.
        DWORD half = q.header->dwBufferLength / 2;
        for (DWORD i = 0; i < half; ++i) q.header->lpData[i] = (char)m_signal++;
        q.header->dwBytesRecorded = half;
      }
    }
    std::thread device([copy, back] {
      for (const Queued& q : back) deliver(copy, q);
    });
    device.join();
    return MMSYSERR_NOERROR;
  }

  MMRESULT unprepare(int handle, WAVEHDR* header) {
    note("unprepare");
    if (!find(handle)) return MMSYSERR_INVALHANDLE;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    if (unprepareResult != MMSYSERR_NOERROR) return unprepareResult;
    header->dwFlags &= ~(DWORD)WHDR_PREPARED;
    unprepareTimes.push_back(qoTestClock::now());
    return MMSYSERR_NOERROR;
  }

  MMRESULT close(int handle) {
    note("close");
    Opened* o = find(handle);
    if (!o) return MMSYSERR_INVALHANDLE;
    if (closeResult != MMSYSERR_NOERROR) return closeResult;
    {
      std::lock_guard<std::mutex> guard(m_mutex);
      for (const Queued& q : m_queue)
        if (q.handle == handle) return WAVERR_STILLPLAYING;
    }
    o->open = false;
    message(*o, handle, WOM_CLOSE, WIM_CLOSE);
    return MMSYSERR_NOERROR;
  }

  // ---- the table

  static UINT outNumDevs() { return (UINT)s_current->outDevices.size(); }
  static MMRESULT outCaps(UINT_PTR device, WAVEOUTCAPSA* out, UINT size) {
    return caps(s_current->outDevices, s_current->outCapsResultOf, device, out, size);
  }
  static MMRESULT outOpen(HWAVEOUT* handle, UINT device, const WAVEFORMATEX* format, DWORD_PTR callback,
                          DWORD_PTR instance, DWORD flags) {
    int h = 0;
    MMRESULT r = s_current->openAny(false, &h, device, format, callback, instance, flags);
    if (r == MMSYSERR_NOERROR) *handle = (HWAVEOUT)(intptr_t)h;
    return r;
  }
  static MMRESULT outPrepare(HWAVEOUT h, WAVEHDR* header, UINT) { return s_current->prepare((int)(intptr_t)h, header); }
  static MMRESULT outWrite(HWAVEOUT h, WAVEHDR* header, UINT) { return s_current->queue((int)(intptr_t)h, header, false); }
  static MMRESULT outReset(HWAVEOUT h) { return s_current->reset((int)(intptr_t)h); }
  static MMRESULT outUnprepare(HWAVEOUT h, WAVEHDR* header, UINT) {
    return s_current->unprepare((int)(intptr_t)h, header);
  }
  static MMRESULT outClose(HWAVEOUT h) { return s_current->close((int)(intptr_t)h); }

  static UINT inNumDevs() { return (UINT)s_current->inDevices.size(); }
  static MMRESULT inCaps(UINT_PTR device, WAVEINCAPSA* out, UINT size) {
    return caps(s_current->inDevices, s_current->inCapsResultOf, device, out, size);
  }
  static MMRESULT inOpen(HWAVEIN* handle, UINT device, const WAVEFORMATEX* format, DWORD_PTR callback,
                         DWORD_PTR instance, DWORD flags) {
    int h = 0;
    MMRESULT r = s_current->openAny(true, &h, device, format, callback, instance, flags);
    if (r == MMSYSERR_NOERROR) *handle = (HWAVEIN)(intptr_t)h;
    return r;
  }
  static MMRESULT inPrepare(HWAVEIN h, WAVEHDR* header, UINT) { return s_current->prepare((int)(intptr_t)h, header); }
  static MMRESULT inAdd(HWAVEIN h, WAVEHDR* header, UINT) { return s_current->queue((int)(intptr_t)h, header, true); }
  static MMRESULT inStart(HWAVEIN h) {
    s_current->note("start");
    if (!s_current->find((int)(intptr_t)h)) return MMSYSERR_INVALHANDLE;
    return s_current->inStartResult;
  }
  static MMRESULT inReset(HWAVEIN h) { return s_current->reset((int)(intptr_t)h); }
  static MMRESULT inUnprepare(HWAVEIN h, WAVEHDR* header, UINT) { return s_current->unprepare((int)(intptr_t)h, header); }
  static MMRESULT inClose(HWAVEIN h) { return s_current->close((int)(intptr_t)h); }

  static inline const waveApi s_table = {
      outNumDevs, outCaps,  outOpen, outPrepare, outWrite, outReset, outUnprepare, outClose, inNumDevs,
      inCaps,     inOpen,   inPrepare, inAdd,    inStart,  inReset,  inUnprepare,  inClose};
};

/*
 * Keeps a list of the names of one kind of system device. enumerate fills it through a table of
 * two calls, a count and a name by index, taken from g_deviceApi when one is installed and from
 * the winmm table otherwise. count and entry answer from the stored names, so they show the
 * devices as they were at the last enumerate.
 */
#include "suDeviceList.h"

#include <windows.h>
#include <mmsystem.h>

static int systemDeviceCount(int kind) {
  switch (kind) {
    case suDeviceList::kWaveOut: return (int)waveOutGetNumDevs();
    case suDeviceList::kWaveIn: return (int)waveInGetNumDevs();
    case suDeviceList::kMidiOut: return (int)midiOutGetNumDevs();
    case suDeviceList::kMidiIn: return (int)midiInGetNumDevs();
    default: return 0;
  }
}

static bool systemDeviceName(int kind, int index, char* out, int size) {
  const char* name = nullptr;
  WAVEOUTCAPSA waveOut;
  WAVEINCAPSA waveIn;
  MIDIOUTCAPSA midiOut;
  MIDIINCAPSA midiIn;
  if (kind == suDeviceList::kWaveOut &&
      waveOutGetDevCapsA((UINT_PTR)index, &waveOut, sizeof(waveOut)) == MMSYSERR_NOERROR)
    name = waveOut.szPname;
  else if (kind == suDeviceList::kWaveIn &&
           waveInGetDevCapsA((UINT_PTR)index, &waveIn, sizeof(waveIn)) == MMSYSERR_NOERROR)
    name = waveIn.szPname;
  else if (kind == suDeviceList::kMidiOut &&
           midiOutGetDevCapsA((UINT_PTR)index, &midiOut, sizeof(midiOut)) == MMSYSERR_NOERROR)
    name = midiOut.szPname;
  else if (kind == suDeviceList::kMidiIn &&
           midiInGetDevCapsA((UINT_PTR)index, &midiIn, sizeof(midiIn)) == MMSYSERR_NOERROR)
    name = midiIn.szPname;
  // A size below 1 has no room even for the closing NUL that lstrcpynA writes; a longer name is
  // cut to size - 1 characters.
  if (!name || size < 1) return false;
  lstrcpynA(out, name, size);
  return true;
}

static const suDeviceApi kSystemDevices = {systemDeviceCount, systemDeviceName};
static const suDeviceApi* g_deviceApi = nullptr;

const suDeviceApi* suDeviceList::installApi(const suDeviceApi* api) {
  const suDeviceApi* before = g_deviceApi;
  // Only the pointer is kept, so the table must live as long as it is installed.
  g_deviceApi = api;
  return before;
}

suDeviceList::suDeviceList(int kind) : kind(kind) {}

suDeviceList::~suDeviceList() {}

bool suDeviceList::enumerate() {
  const suDeviceApi* api = g_deviceApi ? g_deviceApi : &kSystemDevices;
  m_names.clear();
  int n = api->count(kind);
  for (int i = 0; i < n; ++i) {
    char name[256] = "";
    // A device left out closes the gap: if device 1 of 3 has no name, device 2 becomes entry 1.
    if (api->name(kind, i, name, (int)sizeof(name))) m_names.append(qoStr(name));
  }
  return true;
}

int suDeviceList::count() const { return m_names.count(); }

bool suDeviceList::entry(int index, qoStr* name) const {
  if (index < 0 || index >= m_names.count() || !name) return false;
  *name = m_names.get(index);
  return true;
}

#pragma once
// The player of a tone track as the track page uses it: it plays the
// track's working copy (the filtered frames the strip shows) from its
// position as a preview voice of its output's voice set, and keeps that
// position while it does not play. The model's track has no player (its
// layer knows no engine), so the page holds one for its current track.
//
// The voice reads the working copy's samples without a lock: whoever is
// about to refilter or reallocate the copy calls hold() first and
// refresh() after, and whoever takes the track or the output away goes
// through attach() or setOutput(), which stop the voice in the set that
// plays it. Interface thread only.

#include <cstdint>

class qoWin;
class suSampleVoice;
class suToneTrack;
class suWs;

class suToneTrackPlayer {
public:
  suToneTrackPlayer() = default;
  suToneTrackPlayer(const suToneTrackPlayer&) = delete;
  suToneTrackPlayer& operator=(const suToneTrackPlayer&) = delete;
  // The voice stops in its set.
  ~suToneTrackPlayer();

  // The workstation whose voice set plays the track; a voice playing in
  // another one stops there first.
  bool setOutput(suWs* ws);
  suWs* output() const { return m_output; }
  // Another track (none allowed): the voice stops, the position goes to 0,
  // the play flag off and no start is pending.
  bool attach(suToneTrack* track);
  suToneTrack* track() const { return m_track; }

  // Plays the working copy from the position to the end of the range (the
  // copy's end when none is set); the window is told command when it runs
  // out. False without a track, an output or a frame to play.
  bool start(qoWin* window, int32_t command);
  // The voice stops; the position stays where it stood. True.
  bool stop();
  bool isPlaying() const;
  // The frame the voice plays now, or the one playing starts from.
  double position() const;
  // The position across the track's view (0 .. 1 inside it).
  double positionFraction() const;
  // Kept within the working copy's frames, it becomes the range to play,
  // up to the copy's end; a playing voice starts again there.
  bool moveTo(double frame);
  // Frames from .. to (in either order) of the working copy as the range to
  // play; the position goes to its first frame.
  bool setRange(int32_t from, int32_t to);

  // Before the working copy changes: a playing voice stops and is due to
  // start again at refresh. Answers whether one was playing.
  bool hold();
  // After the working copy changed: the position and range are kept within
  // its frames, and a voice held (or one that no longer plays the copy's
  // frames) starts again at the position. True.
  bool refresh();

  // The page's play flag (set from the strip's press).
  bool playFlag = false;

private:
  bool startVoice();

  suWs* m_output = nullptr;
  suToneTrack* m_track = nullptr;
  suSampleVoice* m_voice = nullptr;
  const void* m_playedData = nullptr;  // the copy's samples the voice reads
  int32_t m_playedFrames = 0;
  qoWin* m_window = nullptr;
  int32_t m_command = 0;
  double m_position = 0.0;
  int32_t m_rangeStart = 0;
  int32_t m_rangeEnd = -1;  // -1: to the copy's end
  bool m_held = false;
};

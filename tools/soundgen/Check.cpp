/*
 * Measures WAV files and lists what breaks the rules for format, length, level, edges and loop
 * points. CheckFolder runs CheckClip on each clip of AllClips and then compares music with
 * effects, which needs all files measured first; PrintReports turns the reports into text and a
 * count. A fault does not stop the run: it is added as text to the clip's own report, and an empty
 * list means the clip passed.
 */
#include "Check.h"

#include <algorithm>
#include <cmath>

#include "Wav.h"

namespace ts::soundgen {
namespace {

constexpr double kEdgeMax = 0.002;     // first and last sample of an effect, full scale = 1
constexpr double kTailMax = 0.02;      // loudest sample of an effect's last 2 ms
constexpr double kMusicUnderDb = 6.0;  // music RMS at least this far under the typical effect

// `f` must be a printf format for one double; text beyond 63 characters is cut off.
std::string Fmt(const char* f, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// Keeps the highest RMS of a 100 ms window moved in 10 ms steps, so a short hit with a long decay
// is rated by its loud part. With a window of 4410 and a hop of 441 samples, a clip of 44100 gives
// 91 windows, the last starting at 39690. A clip no longer than one window is measured whole.
double LoudestWindow(const std::vector<double>& s) {
    const size_t win = Samples(0.1), hop = Samples(0.01);
    if (s.size() <= win) return Rms(s);
    double best = 0;
    for (size_t at = 0; at + win <= s.size(); at += hop) best = std::max(best, Rms(s, at, at + win));
    return best;
}

// Step across the loop point, and what counts as an ordinary step around it: the largest step within
// 5 ms either side.
void LoopSeam(const std::vector<double>& s, double& seam, double& limit) {
    const size_t n = s.size(), w = Samples(0.005);
    // A looping player goes from the last sample straight to the first, so this difference is the
    // jump that can be heard as a click.
    seam = std::abs(s[0] - s[n - 1]);
    double local = 0;
    for (size_t i = 0; i + 1 < w; ++i) {
        local = std::max(local, std::abs(s[i + 1] - s[i]));
        local = std::max(local, std::abs(s[n - 1 - i] - s[n - 2 - i]));
    }
    // Loud or bright music has large steps anyway, so the limit grows with them; the constant
    // leaves room in near silence. A largest step of 0.02 gives 1.5 * 0.02 + 0.001 = 0.031.
    limit = 1.5 * local + 0.001;
}

// Returns early only when the file cannot be read or has fewer than two frames; otherwise all
// checks for its kind run and a clip can collect several faults.
ClipReport CheckClip(const std::string& dir, const ClipDef& def) {
    ClipReport r{std::string(def.name), def.kind};
    const std::string path = dir + "/" + r.name + ".wav";
    WavData wav;
    std::string error;
    if (!ReadWav(path, wav, error)) {
        r.faults.push_back(path + ": " + error);
        return r;
    }
    r.read = true;
    r.channels = wav.channels;
    r.rate = wav.rate;
    r.seconds = static_cast<double>(wav.Frames()) / wav.rate;
    if (wav.rate != kRate) r.faults.push_back("sample rate " + std::to_string(wav.rate) + ", want 44100");
    if (def.kind != ClipKind::Music && wav.channels != 1) r.faults.push_back("effects are mono");
    const Range range = DurationRange(def.kind);
    if (r.seconds < range.lo || r.seconds > range.hi) {
        r.faults.push_back("length " + Fmt("%.3f", r.seconds) + " s outside " + Fmt("%.2f", range.lo) + ".." +
                           Fmt("%.2f", range.hi) + " s");
    }
    if (wav.Frames() < 2) {
        r.faults.push_back("empty");
        return r;
    }
    // Levels on the loudest channel; edges on every channel.
    for (const auto& s : wav.channel) {
        // The highest value over the channels is kept, so in stereo the louder side decides.
        r.peakDb = std::max(r.peakDb, Db(Peak(s)));
        r.rmsDb = std::max(r.rmsDb, Db(Rms(s)));
        r.loudDb = std::max(r.loudDb, Db(LoudestWindow(s)));
        if (def.kind == ClipKind::Music) {
            double seam = 0, limit = 0;
            LoopSeam(s, seam, limit);
            // For music `edge` holds the step across the loop point, for other kinds the largest
            // first or last sample; the table shows both in one column.
            r.edge = std::max(r.edge, seam);
            r.edgeLimit = std::max(r.edgeLimit, limit);
            if (seam > limit)
                r.faults.push_back("click at the loop point: step " + Fmt("%.4f", seam) + " against " +
                                   Fmt("%.4f", limit) + " around it");
        } else {
            r.edge = std::max({r.edge, std::abs(s.front()), std::abs(s.back())});
            r.edgeLimit = kEdgeMax;
            // The minimum keeps the range inside a clip shorter than 2 ms. The tail test catches a
            // sound cut off in mid-swing whose last sample happens to lie near zero.
            const size_t tail = std::min(s.size(), Samples(0.002));
            const double tailPeak = Peak(std::vector<double>(s.end() - static_cast<long>(tail), s.end()));
            if (tailPeak > kTailMax)
                r.faults.push_back("still sounding at its end (" + Fmt("%.4f", tailPeak) + ")");
        }
    }
    // Tested after the loop on the worst channel, so it is reported once per clip, while loop and
    // tail faults are reported per channel.
    if (def.kind != ClipKind::Music && r.edge > kEdgeMax) {
        r.faults.push_back("starts or ends off zero (" + Fmt("%.4f", r.edge) + ")");
    }
    if (def.kind == ClipKind::Music) {
        // Music has only an upper peak limit and a lower RMS limit; other clips must peak within
        // 0.3 dB of kPeakDb in both directions.
        if (r.peakDb > kPeakDb + 0.1)
            r.faults.push_back("peak " + Fmt("%.2f", r.peakDb) + " dBFS above the limit");
        if (r.rmsDb < kMusicRmsDb - 6)
            r.faults.push_back("too quiet (" + Fmt("%.1f", r.rmsDb) + " dBFS RMS)");
    } else if (std::abs(r.peakDb - kPeakDb) > 0.3) {
        r.faults.push_back("peak " + Fmt("%.2f", r.peakDb) + " dBFS, want about " + Fmt("%.0f", kPeakDb));
    }
    return r;
}

}  // namespace

std::vector<ClipReport> CheckFolder(const std::string& dir) {
    std::vector<ClipReport> reports;
    for (const ClipDef& def : AllClips()) reports.push_back(CheckClip(dir, def));
    // Music under the effects: compare with the median loudness of the effects that were read.
    std::vector<double> effects;
    for (const auto& r : reports) {
        if (r.read && r.kind == ClipKind::Effect) effects.push_back(r.loudDb);
    }
    if (!effects.empty()) {
        std::sort(effects.begin(), effects.end());
        // With an even count this is the upper middle value: of -20, -18, -14 and -12 it takes
        // -14, so music may reach -20 dBFS RMS. A median keeps one unusual effect from moving the
        // limit.
        const double median = effects[effects.size() / 2];
        for (auto& r : reports) {
            if (r.read && r.kind == ClipKind::Music && r.rmsDb > median - kMusicUnderDb) {
                r.faults.push_back("music at " + Fmt("%.1f", r.rmsDb) + " dBFS RMS is not " +
                                   Fmt("%.0f", kMusicUnderDb) + " dB under the effects (median " +
                                   Fmt("%.1f", median) + " dBFS)");
            }
        }
    }
    return reports;
}

// Faults are printed with or without the table. The result counts clips, not faults: a clip with
// three faults adds one.
int PrintReports(const std::vector<ClipReport>& reports, std::FILE* out, bool table) {
    if (table) {
        std::fprintf(out, "%-14s %-6s %2s %6s %8s %7s %7s %7s %14s  %s\n", "clip", "kind", "ch", "rate",
                     "seconds", "peak", "rms", "loud", "edge/seam", "ok");
        for (const auto& r : reports) {
            // The "<" is fixed text and appears even when the value exceeds its limit.
            std::fprintf(out, "%-14s %-6s %2d %6d %8.3f %7.2f %7.2f %7.2f %6.4f<%6.4f  %s\n", r.name.c_str(),
                         std::string(KindName(r.kind)).c_str(), r.channels, r.rate, r.seconds, r.peakDb,
                         r.rmsDb, r.loudDb, r.edge, r.edgeLimit, r.faults.empty() ? "yes" : "NO");
        }
        std::fprintf(out,
                     "(levels in dBFS; loud = loudest 100 ms; edge = first/last sample, seam = step across "
                     "the loop point, against its limit)\n");
    }
    int bad = 0;
    for (const auto& r : reports) {
        if (!r.faults.empty()) ++bad;
        for (const auto& f : r.faults) std::fprintf(out, "%s: %s\n", r.name.c_str(), f.c_str());
    }
    return bad;
}

}  // namespace ts::soundgen

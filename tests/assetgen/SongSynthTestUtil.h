#pragma once
// Helpers for the demo song and singer tests: pitch and level measurements,
// decoding of the committed music, a temporary folder per test process.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace songsynth_test {

// Fundamental frequency of AWindow samples starting at AFirst (normalized
// autocorrelation, shortest lag close to the best one); 0 when unvoiced.
double EstimateF0(const std::vector<double>& ASamples, long AFirst, int AWindow);
std::vector<double> ToDouble(const std::vector<std::int16_t>& ASamples);

// Largest magnitude and RMS of samples [AFirst, ALast).
double MaxAbs(const std::vector<double>& ASamples, long AFirst, long ALast);
double Rms(const std::vector<double>& ASamples, long AFirst, long ALast);

// Strength of one frequency in samples [AFirst, AFirst + ACount) (Goertzel, Hann window).
double ToneStrength(const std::vector<double>& ASamples, long AFirst, long ACount, double AFreq);

// Decodes an audio file to mono at its own sample rate; empty on failure.
std::vector<double> DecodeMono(const std::string& AFileName, int& ASampleRate);

double SemitonesBetween(double AFreq, double AReference);

std::filesystem::path TempDir();

// The shipped demo songs: folder below data/Songs and note file name.
struct TDemo {
  const char* Folder;
  const char* File;
};
extern const TDemo Demos[3];
inline void PrintTo(const TDemo& ADemo, std::ostream* AOut) { *AOut << ADemo.File; }
std::filesystem::path DemoSongsDir();
// The song's file name without blanks and extension, for test names.
std::string DemoTestName(const TDemo& ADemo);

}  // namespace songsynth_test

/*
 * Maps the music time since the song's start to the info panel's picture and text fade factors.
 */
#include "screens/sing/SingFades.h"

TInfoFade InfoFade(double D) {
  const auto F = [](double V) { return static_cast<float>(V); };
  if (D > 1.2 && D < 1.5) return {F((D - 1.2) / 0.3), 0};
  if (D >= 1.5 && D < 1.8) return {1, F((D - 1.5) / 0.3)};
  if (D >= 1.8 && D < 5) return {1, 1};
  if (D >= 5 && D < 6) return {F(6 - D), F(6 - D)};
  return {0, 0};
}

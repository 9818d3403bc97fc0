#pragma once
// The song information panel's fade at the start of a song: pure.

struct TInfoFade {
  float Static = 0;  // factor on the info picture's theme alpha
  float Texts = 0;   // factor on the title, artist and album texts' theme alphas
};

// ASinceStart is the music time since the song's start in seconds: the picture fades in from
// 1.2 s, the texts from 1.5 s, both show until 5 s and fade out by 6 s.
TInfoFade InfoFade(double ASinceStart);

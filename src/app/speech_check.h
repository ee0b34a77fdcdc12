#pragma once

// Offers the Chinese speech engine installer from the data folder when the
// machine has only one voice, and waits for it while the program keeps
// responding. Any failure (no engine, no voice, no installer, an installer
// that does not start) is passed over silently: start-up goes on.
void checkSpeechVoices();

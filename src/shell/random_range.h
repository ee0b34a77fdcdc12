#pragma once

// A uniform integer in low..high (both included). Callers pass low <= high.
// One well-seeded generator serves the whole program: reseeding from the
// clock before every draw would repeat values for calls close together.
int randomInRange(int low, int high);

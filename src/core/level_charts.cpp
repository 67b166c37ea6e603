#include "core/level_charts.h"

namespace level_charts {

std::vector<int> BuildPlayerXPChart() {
  // With the player level cap of 25 the last two entries are never read.
  return {0,    10,   15,   30,   50,   75,   100,  150,  200,  250,   300,   500,   700,   1000,
          1250, 1500, 1750, 2000, 2300, 2600, 3000, 5000, 7000, 9000, 12000, 15000, 20000, 25000};
}

std::vector<int> BuildCardXPChart() {
  // With the hero level cap of 45 entries 46 to 50 are never read.
  return {0,    10,   20,   30,   40,   60,   90,   130,  180,   240,   310,   390,   480,   580,   690,   810,   940,
          1080, 1230, 1390, 1600, 1800, 2000, 2200, 2400, 2600, 2800, 3000,  3200,  3400,  3600,  4000,  4400,  4800,
          5200, 5600, 6000, 6400, 6800, 7200, 8000, 9100, 10300, 11700, 13000, 14500, 16000, 17500, 19000, 20500, 23000};
}

}  // namespace level_charts

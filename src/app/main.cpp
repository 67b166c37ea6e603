/*
 * Hands the parsed command line to Run, whose result becomes the exit code.
 */
#include <iostream>

#include "app/app.h"

int main(int argc, char** argv) {
  const app::Options options = app::ParseOptions(argc, argv);
  return app::Run(options, std::cout, std::cerr);
}

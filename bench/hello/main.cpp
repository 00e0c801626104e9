// The floor segcode-cli's start-up is measured against: a C++ program that writes one line with
// the standard library's streams, built with the same compiler, flags and run time.
#include <iostream>

int main() {
  std::cout << "hello\n";
  return 0;
}

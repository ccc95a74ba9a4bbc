#pragma once

// Makes sure descriptors 0, 1 and 2 are open before the program opens anything: on each one
// the program was started without (as `<&-` or `>&-` in a shell leave it), /dev/null is
// opened, so that no file, eventfd or socket the program opens later takes the place of
// standard input, output or error, to be read as input or written as output. Standard input
// is opened for reading and so reads as an empty input; standard output and error are opened
// for reading only, so that a write to them fails with EBADF as it did on the closed
// descriptor, and is told, instead of vanishing into /dev/null. False, with a line on
// standard error where it is open, when /dev/null cannot be opened.
bool HoldStandardDescriptors();

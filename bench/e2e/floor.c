/* The machine's floor of a whole command: a plain C program that reads its
 * input files as cat does and writes as many bytes as the command's output,
 * made durable as the program's files are. Without arguments it only starts
 * and ends.
 *
 *   floor [-w BYTES FILE] [INPUT...]
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char buffer[1 << 17]; /* cat's own buffer size */

static int readWhole(const char* path) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
  }
  close(fd);
  return got < 0 ? -1 : 0;
}

static int writeDurable(long long bytes, const char* path) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return -1;
  static char line[1 << 20];
  memset(line, 'x', sizeof line);
  for (long long left = bytes; left > 0;) {
    ssize_t put = write(fd, line, left < (long long)sizeof line ? (size_t)left : sizeof line);
    if (put <= 0) return -1;
    left -= put;
  }
  int failed = fsync(fd) != 0;
  return close(fd) != 0 || failed ? -1 : 0;
}

int main(int argc, char** argv) {
  int k = 1;
  const char* output = NULL;
  long long bytes = 0;
  if (argc > 3 && strcmp(argv[1], "-w") == 0) {
    bytes = atoll(argv[2]);
    output = argv[3];
    k = 4;
  }
  for (; k < argc; ++k)
    if (readWhole(argv[k]) != 0) return perror(argv[k]), 1;
  if (output && writeDurable(bytes, output) != 0) return perror(output), 1;
  return 0;
}

/* The floor of a batch: the file work alone, nothing the program itself adds, so that a batch's
 * time can be given as a multiple of it measured in the same run.
 *
 *   orvo_file_floor read FILE...
 *       reads every file whole (what `orvo check` cannot do with less)
 *   orvo_file_floor save OUTDIR SUFFIX CONTENT FILE...
 *       reads every FILE whole and saves the bytes of CONTENT as OUTDIR/<FILE's base name>SUFFIX:
 *       a temporary file beside it, written, fdatasync, renamed over the name; one file after
 *       the other (what `orvo convert -d` and `orvo import-zib -d` must at least do per file)
 *
 * Exit status 0, or 1 with a line on stderr when a file cannot be read or saved.
 */

#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kMaxFile = 1 << 20 };

static char buffer[kMaxFile];

/* The whole file into `buffer`; its size, or -1. */
static ssize_t readWhole(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    ssize_t total = 0;
    for (;;) {
        const ssize_t n = read(fd, buffer + total, sizeof buffer - (size_t)total);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            return n < 0 ? -1 : total;
        }
        total += n;
        if ((size_t)total == sizeof buffer) {
            close(fd);
            return total;
        }
    }
}

static int writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        bytes += n;
        size -= (size_t)n;
    }
    return 0;
}

/* The base name without its last suffix, as the batch names its outputs. */
static void baseName(const char* path, char* out, size_t size) {
    const char* slash = strrchr(path, '/');
    snprintf(out, size, "%s", slash ? slash + 1 : path);
    char* dot = strrchr(out, '.');
    if (dot && dot != out) *dot = '\0';
}

static int save(const char* dir, const char* suffix, const char* content, size_t size, const char* input) {
    char base[4096], target[8192], temporary[8300];
    baseName(input, base, sizeof base);
    snprintf(target, sizeof target, "%s/%s%s", dir, base, suffix);
    snprintf(temporary, sizeof temporary, "%s.XXXXXX", target);
    const int fd = mkostemp(temporary, O_CLOEXEC);
    if (fd < 0) return -1;
    if (writeAll(fd, content, size) != 0 || fdatasync(fd) != 0) {
        close(fd);
        unlink(temporary);
        return -1;
    }
    close(fd);
    return rename(temporary, target);
}

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "read") == 0) {
        for (int i = 2; i < argc; ++i) {
            if (readWhole(argv[i]) < 0) {
                fprintf(stderr, "%s: %s\n", argv[i], strerror(errno));
                return 1;
            }
        }
        return 0;
    }
    if (argc >= 6 && strcmp(argv[1], "save") == 0) {
        const ssize_t size = readWhole(argv[4]);
        if (size < 0) {
            fprintf(stderr, "%s: %s\n", argv[4], strerror(errno));
            return 1;
        }
        char* content = malloc((size_t)size + 1);
        if (!content) return 1;
        memcpy(content, buffer, (size_t)size);
        for (int i = 5; i < argc; ++i) {
            if (readWhole(argv[i]) < 0 || save(argv[2], argv[3], content, (size_t)size, argv[i]) != 0) {
                fprintf(stderr, "%s: %s\n", argv[i], strerror(errno));
                return 1;
            }
        }
        free(content);
        return 0;
    }
    fprintf(stderr, "usage: %s read FILE... | save OUTDIR SUFFIX CONTENT FILE...\n", argv[0]);
    return 2;
}

// SPDX-License-Identifier: Zlib
#include "checkedpicturefile.h"

#include "bmpheadercheck.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A picture file opened for SDL's loader. Its first bytes, the ones the header
// check judged, are read once and served from memory, so that the loader sizes
// the picture from exactly the header that was checked; the rest comes from
// the file. Positions are 64-bit inside; SDL 1.2's streams speak int.
struct CheckedFile {
    std::FILE* file;
    std::int64_t size; // bmpSizeUnknown when it cannot be learnt
    std::uint8_t header[bmpCheckedBytes];
    std::int64_t headerCount;
    std::int64_t position = 0;      // where the next read starts
    std::int64_t filePosition = -1; // where the file stands, when known
};

CheckedFile* CheckedFileOf(SDL_RWops* stream) {
    return static_cast<CheckedFile*>(stream->hidden.unknown.data1);
}

int Seek(SDL_RWops* stream, int offset, int whence) {
    CheckedFile& file = *CheckedFileOf(stream);
    std::int64_t target = offset;
    if (whence == RW_SEEK_CUR) {
        target += file.position;
    } else if (whence == RW_SEEK_END) {
        if (file.size < 0) {
            SDL_SetError("the file's size is unknown");
            return -1;
        }
        target += file.size;
    } else if (whence != RW_SEEK_SET) {
        SDL_SetError("unknown seek origin %d", whence);
        return -1;
    }
    if (target < 0 || target > INT_MAX) {
        SDL_SetError("seek out of range");
        return -1;
    }
    file.position = target;
    return int(target);
}

int Read(SDL_RWops* stream, void* to, int size, int count) {
    CheckedFile& file = *CheckedFileOf(stream);
    if (size <= 0 || count <= 0) {
        return 0;
    }
    const std::int64_t wanted = std::int64_t(size) * count;
    std::uint8_t* out = static_cast<std::uint8_t*>(to);
    std::int64_t got = 0;
    if (file.position < file.headerCount) {
        got = std::min(wanted, file.headerCount - file.position);
        std::memcpy(out, file.header + file.position, size_t(got));
    }
    if (got < wanted) {
        const std::int64_t from = file.position + got;
        // Seeking drops stdio's buffer, so only when the loader jumps.
        if (from != file.filePosition && fseeko(file.file, off_t(from), SEEK_SET) != 0) {
            file.filePosition = -1;
            SDL_SetError("cannot seek in the file: %s", std::strerror(errno));
            return -1;
        }
        const std::int64_t more = std::int64_t(std::fread(out + got, 1, size_t(wanted - got), file.file));
        got += more;
        file.filePosition = from + more;
        if (std::ferror(file.file)) {
            file.filePosition = -1;
            SDL_SetError("cannot read the file: %s", std::strerror(errno));
            return -1;
        }
    }
    file.position += got;
    return int(got / size);
}

int Write(SDL_RWops*, const void*, int, int) {
    SDL_SetError("a picture file is read only");
    return -1;
}

int Close(SDL_RWops* stream) {
    CheckedFile* file = CheckedFileOf(stream);
    std::fclose(file->file);
    delete file;
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

SDL_RWops* OpenCheckedPicture(const char* name) {
    std::FILE* opened = std::fopen(name, "rb");
    if (!opened) {
        SDL_SetError("%s", std::strerror(errno));
        return nullptr;
    }
    CheckedFile* file = new CheckedFile{opened, bmpSizeUnknown, {}, 0};
    struct stat status;
    if (fstat(fileno(opened), &status) == 0 && S_ISREG(status.st_mode)) {
        file->size = std::int64_t(status.st_size);
    }
    file->headerCount = std::int64_t(std::fread(file->header, 1, sizeof file->header, opened));
    file->filePosition = file->headerCount;
    const bool unread = std::ferror(opened);
    const int readError = errno;
    const BmpVerdict verdict = unread ? BmpVerdict{false, std::strerror(readError)}
                                      : CheckBmpHeader(file->header, size_t(file->headerCount), file->size);
    SDL_RWops* stream = verdict.load ? SDL_AllocRW() : nullptr;
    if (!stream) {
        if (!verdict.load) {
            SDL_SetError("%s", verdict.reason.c_str());
        }
        std::fclose(opened);
        delete file;
        return nullptr;
    }
    stream->seek = Seek;
    stream->read = Read;
    stream->write = Write;
    stream->close = Close;
    stream->hidden.unknown.data1 = file;
    return stream;
}

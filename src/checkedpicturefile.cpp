// SPDX-License-Identifier: Zlib
#include "checkedpicturefile.h"

#include "bmpheadercheck.h"
#include "plainbmp.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A picture file served to SDL's loader in its plain form: the headers from
// memory, then the pixels, decoded in memory or read from the file where they
// start. Positions are 64-bit inside; SDL 1.2's streams speak int.
struct CheckedFile {
    std::FILE* file;
    std::string headers;
    std::vector<std::uint8_t> decoded; // the pixels of a run-length encoded or 1-bit picture
    std::int64_t pixelsAt = 0;         // otherwise where they start in the file
    BmpLayout layout;                  // which of them are rewritten as they are read
    std::int64_t size = 0;             // of the plain form
    std::int64_t position = 0;         // where the next read starts
    std::int64_t filePosition = -1;    // where the file stands, when known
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

// Reads `count` bytes of the file from `from` on into `out`; returns how many
// it got, or -1 with SDL's error set.
std::int64_t ReadFile(CheckedFile& file, std::int64_t from, std::uint8_t* out, std::int64_t count) {
    // Seeking drops stdio's buffer, so only when the loader jumps.
    if (from != file.filePosition && fseeko(file.file, off_t(from), SEEK_SET) != 0) {
        file.filePosition = -1;
        SDL_SetError("cannot seek in the file: %s", std::strerror(errno));
        return -1;
    }
    const std::int64_t got = std::int64_t(std::fread(out, 1, size_t(count), file.file));
    file.filePosition = from + got;
    if (std::ferror(file.file)) {
        file.filePosition = -1;
        SDL_SetError("cannot read the file: %s", std::strerror(errno));
        return -1;
    }
    return got;
}

// Reads `count` bytes of the file's pixels from the `pixel`th byte on into
// `out`, rewritten when they must be; returns how many it got, or -1.
std::int64_t ReadPixels(CheckedFile& file, std::int64_t pixel, std::uint8_t* out, std::int64_t count) {
    const std::int64_t size = PlainBmpRewrittenPixelBytes(file.layout);
    if (!size) {
        return ReadFile(file, file.pixelsAt + pixel, out, count);
    }
    // Whole pixels only: a read that starts or ends inside one goes through
    // a buffer of the pixels it touches.
    const std::int64_t first = pixel / size * size, end = (pixel + count + size - 1) / size * size;
    std::vector<std::uint8_t> whole;
    const bool aligned = first == pixel && end == pixel + count;
    if (!aligned) {
        whole.resize(size_t(end - first));
    }
    std::uint8_t* into = aligned ? out : whole.data();
    const std::int64_t got = ReadFile(file, file.pixelsAt + first, into, end - first);
    if (got < 0) {
        return -1;
    }
    RewritePixels(file.layout, into, size_t(got / size));
    if (aligned) {
        return got;
    }
    const std::int64_t useful = std::max<std::int64_t>(0, std::min(count, got - (pixel - first)));
    std::memcpy(out, into + (pixel - first), size_t(useful));
    return useful;
}

int Read(SDL_RWops* stream, void* to, int size, int count) {
    CheckedFile& file = *CheckedFileOf(stream);
    if (size <= 0 || count <= 0 || file.position >= file.size) {
        return 0;
    }
    const std::int64_t wanted = std::min(std::int64_t(size) * count, file.size - file.position);
    std::uint8_t* out = static_cast<std::uint8_t*>(to);
    const std::int64_t headerBytes = std::int64_t(file.headers.size());
    std::int64_t got = 0;
    if (file.position < headerBytes) {
        got = std::min(wanted, headerBytes - file.position);
        std::memcpy(out, file.headers.data() + file.position, size_t(got));
    }
    if (got < wanted) {
        const std::int64_t pixel = file.position + got - headerBytes;
        if (!file.decoded.empty()) {
            std::memcpy(out + got, file.decoded.data() + pixel, size_t(wanted - got));
            got = wanted;
        } else {
            const std::int64_t more = ReadPixels(file, pixel, out + got, wanted - got);
            if (more < 0) {
                return -1;
            }
            got += more;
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

// The pixels of a checked file as it stores them, a buffer at a time.
struct EncodedBytes {
    CheckedFile& file;
    std::int64_t at, end;
    std::uint8_t buffer[1 << 14] = {};
    std::size_t used = 0, filled = 0;

    bool operator()(std::uint8_t& byte) {
        if (used == filled) {
            const std::int64_t got =
                at < end ? ReadFile(file, at, buffer, std::min<std::int64_t>(end - at, sizeof buffer)) : 0;
            if (got <= 0) {
                return false;
            }
            at += got;
            used = 0;
            filled = size_t(got);
        }
        byte = buffer[used++];
        return true;
    }
};

// Makes the plain form of a file that passed the check; returns the reason
// when it cannot.
std::string MakePlain(CheckedFile& file, const BmpLayout& layout, std::int64_t fileSize) {
    std::vector<std::uint8_t> palette(size_t(layout.paletteEntries) * layout.paletteEntryBytes);
    if (!palette.empty() && ReadFile(file, layout.paletteAt, palette.data(), std::int64_t(palette.size())) !=
                                std::int64_t(palette.size())) {
        return "cannot read its palette";
    }
    file.headers = PlainBmpHeaders(layout, palette.data());
    file.size = std::int64_t(file.headers.size()) + PlainBmpPixelBytes(layout);
    file.pixelsAt = layout.pixelsAt;
    file.layout = layout;
    if (PlainBmpDecodesPixels(layout)) {
        EncodedBytes encoded{file, layout.pixelsAt, fileSize, {}};
        return DecodePlainPixels(layout, std::ref(encoded), file.decoded);
    }
    return "";
}

} // namespace

SDL_RWops* OpenCheckedPicture(const char* name) {
    std::FILE* opened = std::fopen(name, "rb");
    if (!opened) {
        SDL_SetError("%s", std::strerror(errno));
        return nullptr;
    }
    CheckedFile* file = new CheckedFile{opened, {}, {}, 0, {}};
    std::int64_t fileSize = bmpSizeUnknown;
    struct stat status;
    if (fstat(fileno(opened), &status) == 0 && S_ISREG(status.st_mode)) {
        fileSize = std::int64_t(status.st_size);
    }
    std::uint8_t header[bmpCheckedBytes];
    const std::size_t headerCount = std::fread(header, 1, sizeof header, opened);
    file->filePosition = std::int64_t(headerCount);
    const bool unread = std::ferror(opened);
    const int readError = errno;
    BmpVerdict verdict = unread ? BmpVerdict{false, std::strerror(readError), {}}
                                : CheckBmpHeader(header, headerCount, fileSize);
    if (verdict.load) {
        verdict.reason = MakePlain(*file, verdict.layout, fileSize);
        verdict.load = verdict.reason.empty();
    }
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

// Native: reads every entry of a generated archive of over 200 MB with
// CArchive::ReadEntry from the file, against plain uncompress of the same zlib
// streams from memory, entry by entry in alternation over interleaved passes.
// ArchiveBench [archive path] [passes]: the file is written there and removed after.
#include "res/file/Archive.h"
#include "res/file/DataSource.h"
#include "tools/bench/native/ArchiveBenchData.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As the Windows data source: the whole file mapped for GetData, entries
// copied in by the system's read.
class NativeFile : public CDataSource {
public:
    explicit NativeFile(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY)) {
        struct stat st {};
        if (m_fd < 0 || fstat(m_fd, &st) != 0 || st.st_size <= 0) return;
        void* view = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_SHARED, m_fd, 0);
        if (view == MAP_FAILED) return;
        m_view = static_cast<const std::uint8_t*>(view);
        m_size = static_cast<std::uint64_t>(st.st_size);
    }
    ~NativeFile() override {
        if (m_view) munmap(const_cast<std::uint8_t*>(m_view), static_cast<std::size_t>(m_size));
        if (m_fd >= 0) close(m_fd);
    }
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    bool IsOpen() const { return m_view != nullptr; }
    std::uint64_t GetSize() const override { return m_size; }
    const std::uint8_t* GetData(std::uint64_t offset, std::uint64_t length) override {
        if (!m_view || offset > m_size || length > m_size - offset) return nullptr;
        return m_view + offset;
    }
    bool Read(std::uint64_t offset, std::uint64_t length, void* destination) override {
        if (!m_view || offset > m_size || length > m_size - offset) return false;
        auto* out = static_cast<std::uint8_t*>(destination);
        while (length > 0) {
            const ssize_t got = pread(m_fd, out, static_cast<std::size_t>(length), static_cast<off_t>(offset));
            if (got <= 0) return false;
            out += got;
            offset += static_cast<std::uint64_t>(got);
            length -= static_cast<std::uint64_t>(got);
        }
        return true;
    }

private:
    int m_fd;
    const std::uint8_t* m_view = nullptr;
    std::uint64_t m_size = 0;
};

}  // namespace

int main(int argc, char** argv) {
    return ArchiveBenchData::Run(argc, argv, [](const ArchiveBenchData::Arguments& args, BenchGoals& goals) {
        NativeFile source(args.path);
        CArchive archive;
        if (!source.IsOpen() || !archive.Open(&source)) {
            std::fprintf(stderr, "ArchiveBench: cannot read %s\n", args.path.c_str());
            return false;
        }
        return ArchiveBenchData::Measure(source, archive, args.passes, " (native)", goals);
    });
}

/*
 * Builds an archive through libzip, which only collects entries as they are added and writes the
 * file in close(). Entry data therefore lives in buffers_ until then. Files, links and special
 * entries all go through addWithMode and differ in mode and method. When opening failed, zip_ is
 * null and each add returns the stored reason.
 */
#include "engine/io/zip_writer.h"

#include <sys/stat.h>
#include <zip.h>

namespace eng {

ZipWriter::ZipWriter(const std::filesystem::path& archive) {
    int err = 0;
    zip_ = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip_) {
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        openError_ = "cannot create " + archive.string() + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
    }
}

ZipWriter::~ZipWriter() {
    // The Status is dropped here; call close() directly to learn whether the archive was written.
    if (zip_) close();
}

Status ZipWriter::addWithMode(const std::string& name, std::string data, unsigned mode, Method method) {
    if (!zip_) return Status::failure(openError_);
    // A deque does not move its elements on push_back, so the pointers given to libzip for earlier
    // entries stay valid. A vector could move short strings, whose bytes lie inside the object.
    buffers_.push_back(std::move(data));
    const std::string& bytes = buffers_.back();
    zip_source_t* src = zip_source_buffer(zip_, bytes.data(), bytes.size(), 0);
    if (!src) return Status::failure(zip_strerror(zip_));
    zip_int64_t index = zip_file_add(zip_, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // The archive owns the source only after a successful add; on failure it must be freed
        // here.
        zip_source_free(src);
        return Status::failure("cannot add " + name + ": " + zip_strerror(zip_));
    }
    auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(zip_, i, method == Method::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
    // The mode goes in the upper 16 bits: 0100644 is 0x81A4 and is stored as 0x81A40000.
    zip_file_set_external_attributes(zip_, i, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(mode) << 16);
    return Status::success();
}

Status ZipWriter::addFile(const std::string& name, std::string data, Method method) {
    return addWithMode(name, std::move(data), S_IFREG | 0644, method);
}

Status ZipWriter::addFolder(const std::string& name) {
    if (!zip_) return Status::failure(openError_);
    zip_int64_t index = zip_dir_add(zip_, name.c_str(), ZIP_FL_ENC_UTF_8);
    if (index < 0) return Status::failure("cannot add " + name + ": " + zip_strerror(zip_));
    zip_file_set_external_attributes(zip_, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFDIR | 0755) << 16);
    return Status::success();
}

// A zip keeps a link's target as the entry's data.
Status ZipWriter::addSymlink(const std::string& name, std::string target) {
    return addWithMode(name, std::move(target), S_IFLNK | 0777, Method::Store);
}

Status ZipWriter::addEncrypted(const std::string& name, std::string data, const std::string& password) {
    if (Status s = addFile(name, std::move(data)); !s) return s;
    zip_int64_t index = zip_name_locate(zip_, name.c_str(), 0);
    if (index < 0 || zip_file_set_encryption(zip_, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password.c_str()) != 0)
        return Status::failure("cannot encrypt " + name + ": " + zip_strerror(zip_));
    return Status::success();
}

Status ZipWriter::close() {
    if (!zip_) return Status::failure(openError_);
    Status s = Status::success();
    if (zip_close(zip_) != 0) {
        s = Status::failure(std::string("cannot write the archive: ") + zip_strerror(zip_));
        // A failed zip_close leaves the archive open, so it is discarded, after its error text has
        // been read.
        zip_discard(zip_);
    }
    zip_ = nullptr;
    buffers_.clear();
    return s;
}

} // namespace eng

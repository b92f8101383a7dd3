#pragma once
// Zip archives for scripts: pack one file or a folder tree, unpack an archive into an
// existing folder. Entry names are UTF-8 (and flagged so). Archives asked to be protected use
// the traditional PKWARE password encryption with the archive password setting. Everything
// runs synchronously; failures raise Zemble errors and skip the completion callback.
#include <cstdint>
#include <functional>
#include <string>

class ZipUtils {
public:
    using Action = std::function<void()>;

    // Packs one file into outputDirectory/zipName.zip (zipName defaults to the file name
    // without its last extension, or the whole name when it has none), one entry named after
    // the file, compressed at compressionLevel (0-9), copied through a blockSize buffer (at most
    // 1 MiB). The file must be a regular one.
    static void ZipFile(std::string sourceFile, std::string outputDirectory, std::string zipName = "",
                        const Action& onComplete = {}, std::int32_t compressionLevel = 5, std::int32_t blockSize = 2048,
                        bool encrypt = false);
    // Packs every file below sourceDirectory into outputDirectory/zipName.zip (zipName
    // defaults to the folder's name), entries named by their path below the folder. Linked
    // folders are not entered, and what is no regular file (a FIFO, a device) is left out;
    // both are logged as warnings. A file is read whole, up to 2 GiB.
    static void ZipDirectory(const std::string& sourceDirectory, const std::string& outputDirectory,
                             std::string zipName = "", const Action& onComplete = {}, bool encrypt = false);
    // Unpacks zipFile into targetDirectory, which must exist. An archive with an entry that
    // would land outside the target folder is refused before anything is written.
    static void UnZip(std::string zipFile, std::string targetDirectory, const Action& onComplete = {},
                      const std::string& password = "", bool overwrite = true);

    // The password of protected archives (a setting; "qj" unless changed).
    static const std::string& ArchivePassword();
    static void SetArchivePassword(std::string password);
};

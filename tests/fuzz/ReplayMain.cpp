// Stands in for libFuzzer where it is not linked: runs the target once on every file named on
// the command line (or found in a named directory), so the corpus and the crashes kept in it
// replay as an ordinary test with any compiler.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <dirent.h>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

static bool IsDir(const std::string& strPath)
{
    struct stat st;
    return stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

static void Collect(const std::string& strPath, std::vector<std::string>& vecFiles)
{
    if (!IsDir(strPath)) {
        vecFiles.push_back(strPath);
        return;
    }
    DIR* pDir = opendir(strPath.c_str());
    if (!pDir)
        return;
    while (dirent* pEntry = readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        if (strName == "." || strName == "..")
            continue;
        Collect(strPath + "/" + strName, vecFiles);
    }
    closedir(pDir);
}

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::string> vecFiles;
    for (int i = 1; i < argc; ++i)
        Collect(argv[i], vecFiles);
    for (const std::string& strFile : vecFiles) {
        std::ifstream in(strFile, std::ios::binary);
        if (!in) {
            fprintf(stderr, "cannot read %s\n", strFile.c_str());
            return 1;
        }
        const std::vector<char> vecData((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(vecData.data()), vecData.size());
    }
    printf("%zu inputs replayed\n", vecFiles.size());
    return vecFiles.empty() ? 1 : 0;
}

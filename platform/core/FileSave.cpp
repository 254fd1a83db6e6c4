/*
 * Inspects the target once and hands that same result to ChooseSaveMethod and WriteInPlace;
 * otherwise the whole content goes through a TAtomicFileWriter and is then committed.
 */
#include "platform/core/FileSave.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/SaveTarget.h"

void SaveFile(const std::string& fileName, std::string_view content) {
    const TSaveTarget target = InspectSaveTarget(fileName);
    if (ChooseSaveMethod(target) == TSaveMethod::WriteInPlace) {
        WriteInPlace(target, fileName, content);
        return;
    }
    TAtomicFileWriter file(fileName);
    file.WriteBuffer(content.data(), static_cast<std::int64_t>(content.size()));
    file.Commit();
}

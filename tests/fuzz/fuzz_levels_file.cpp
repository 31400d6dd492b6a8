// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes at all as the levels file: reading never crashes, the values it
// reads are written and read back unchanged, and after the fall-back the file
// holds 1 and 1.

#include "state/program_state.h"
#include "storage/levels_file.h"

#include "fuzz_folder.h"

#include <QDir>
#include <QFile>

#include <cstdint>

namespace {

const QString kProgramName = QStringLiteral("componi");

ProgramState stateOfThisProgram()
{
    ProgramState s;
    s.strNomeEseguibile = kProgramName;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(kProgramName + QStringLiteral(".dat"));
    require(file.open(QIODevice::WriteOnly), "the levels file can be written");
    require(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size),
        "the whole input is written");
    file.close();

    ProgramState first = stateOfThisProgram();
    if (LeggiLivelli(first, kProgramName))
        require(SalvaLivelli(first, LevelsChoice::UnitSystem), "the values read can be saved");
    else
        require(first.intLivello == 1 && first.intCifre == 1, "the fall-back values are 1 and 1");

    ProgramState second = stateOfThisProgram();
    require(LeggiLivelli(second, kProgramName), "the file written by the program reads");
    require(second.intLivello == first.intLivello && second.intCifre == first.intCifre,
        "the file reads back the same two values");
    return 0;
}

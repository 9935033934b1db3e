/*
 * Converts one file of a batch into an I-table in memory, with no dialog. It reads the file,
 * switches the lamp set only when the file has sets and another one is asked for, and converts at
 * the proposed street side without a turn. It then records the hand-over, the origin and the flux
 * wording. The first failing step returns with Table empty and Problem set.
 */
#include "exchange/batch_conversion.h"

#include "base/file_util.h"
#include "exchange/eulumdat_reader.h"
#include "exchange/photometric_file.h"
#include "exchange/source_text.h"

namespace wayglow {

BatchConversion ConvertForBatch(const std::string& path, int lampSet) {
  BatchConversion batch;
  SourceReadResult read = ReadPhotometricFile(path);
  if (!read.Source) {
    batch.Problem = FormatDiagnostic(read.Error);
    return batch;
  }
  PhotometricSource& source = *read.Source;
  batch.FormatName = source.FormatName;
  std::string error;
  if (!source.LampSets.empty() && lampSet != source.LampSetUsed && !UseLampSet(source, lampSet, error)) {
    batch.Problem = NameOf(path) + ": lamp set: " + error;
    return batch;
  }
  ConversionResult converted = ConvertToItable(source, ProposeStreetSide(source).Degrees, "", NameOf(path));
  if (!converted.Table) {
    batch.Problem = FormatDiagnostic(converted.Error);
    return batch;
  }
  batch.Table = std::move(converted.Table);
  batch.HandOver = HandOverOf(source, *batch.Table);
  batch.Origin = OriginOf(source, *batch.Table, NameOf(path));
  // A relative file takes its flux from its lamps; an absolute one takes the luminaire flux it
  // states, or else the flux integrated from its intensities.
  batch.FluxSource = !source.Absolute                ? "the lamps of the file"
                     : source.StatedLuminaireFlux    ? "the luminaire flux the file states"
                                                     : "the luminaire flux integrated from the file";
  return batch;
}

}  // namespace wayglow

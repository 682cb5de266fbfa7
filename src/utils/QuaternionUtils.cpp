/*
 * Each setter changes its own by-value copy, so the caller's quaternion is untouched. The result
 * may lose unit length: the identity with x set to 1 has length of about 1.41.
 */
#include "utils/QuaternionUtils.h"

using engine::Quaternion;

Quaternion QuaternionUtils::SetX(Quaternion source, float value) {
  source.x = value;
  return source;
}
Quaternion QuaternionUtils::SetY(Quaternion source, float value) {
  source.y = value;
  return source;
}
Quaternion QuaternionUtils::SetZ(Quaternion source, float value) {
  source.z = value;
  return source;
}
Quaternion QuaternionUtils::SetW(Quaternion source, float value) {
  source.w = value;
  return source;
}

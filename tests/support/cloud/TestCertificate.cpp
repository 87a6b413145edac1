/*
 * Builds a P-256 key and a certificate signed with that same key, then writes the certificate out
 * as PEM text. The constructor fills in validity, key, names and extensions first and signs last,
 * because the signature covers them all. Failed checks throw through require, so no half-made
 * object is handed out.
 */
#include "tests/support/cloud/TestCertificate.hpp"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace norvalle::testing {

namespace {

void require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("TestCertificate: ") + what);
    }
}

// The certificate is passed as both issuer and subject, since it signs itself.
void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores a copy, so this one must still be freed.
    X509_EXTENSION_free(extension);
}

} // namespace

TestCertificate::TestCertificate() {
    key_.reset(EVP_EC_gen("P-256"));
    require(key_ != nullptr, "key");
    certificate_.reset(X509_new());
    X509* cert = certificate_.get();
    require(cert != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting a minute in the past tolerates small clock differences; the end is a day ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 60 * 60);
    X509_set_pubkey(cert, key_.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    // The hash is taken from the public key, so the key has to be set before this.
    addExtension(cert, NID_subject_key_identifier, "hash");
    addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    require(X509_sign(cert, key_.get(), EVP_sha256()) > 0, "signature");
}

std::string TestCertificate::pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    require(bio != nullptr, "memory");
    PEM_write_bio_X509(bio, certificate_.get());
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO, so it is copied before the BIO is freed.
    std::string text(data, static_cast<size_t>(length));
    BIO_free(bio);
    return text;
}

} // namespace norvalle::testing
